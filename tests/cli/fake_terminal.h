// tests/cli/fake_terminal.h - a LineTerminal over a fixed key string that records everything written to it.
#pragma once

#include "cli/line_terminal.h"
#include <string>

class FakeTerminal : public LineTerminal {
 public:
  explicit FakeTerminal(std::string keys = "") : keys(std::move(keys)) {}
  int readByte() override { return at < keys.size() ? (unsigned char)keys[at++] : -1; }
  void write(const char* text, int length) override { output.append(text, (size_t)length); }

  std::string keys;
  size_t at = 0;
  std::string output;
};
