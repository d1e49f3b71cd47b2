// tests/viewer/recording_input.h - RecordingInput, a mouse input that notes every call as "down x y flags", "up ..." or "move ..." and takes every press.
#pragma once

#include "sim/camera/mouse_input.h"
#include <cstdint>
#include <string>
#include <vector>

struct RecordingInput : MouseInput {
  int32_t mouseDown(int x, int y, int32_t flags) override {
    add("down", x, y, flags);
    return flags;
  }
  void mouseUp(int x, int y, int32_t flags) override { add("up", x, y, flags); }
  void mouseMove(int x, int y, int32_t flags) override { add("move", x, y, flags); }
  void add(const char* what, int x, int y, int32_t flags) {
    calls.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(flags));
  }
  // The presses alone.
  std::vector<std::string> downs() const {
    std::vector<std::string> d;
    for (const std::string& c : calls)
      if (c.rfind("down", 0) == 0) d.push_back(c);
    return d;
  }
  std::vector<std::string> calls;
};
