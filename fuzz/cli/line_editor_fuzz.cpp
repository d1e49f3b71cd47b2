// fuzz/cli/line_editor_fuzz.cpp - bytes typed as keys into the line editor over a fake terminal, line after line.
#include "cli/line_editor.h"
#include "cli/line_history.h"
#include "cli/line_terminal.h"
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

class KeyTerminal : public LineTerminal {
 public:
  KeyTerminal(const uint8_t* data, size_t size) : data(data), size(size) {}
  int readByte() override { return at < size ? data[at++] : -1; }
  void write(const char* text, int length) override {
    // Every byte written must be one the caller gave a length for.
    for (int i = 0; i < length; i++) checksum += (unsigned char)text[i];
  }
  bool atEnd() const { return at >= size; }

  const uint8_t* data;
  size_t size;
  size_t at = 0;
  unsigned checksum = 0;
};

// Candidates that share parts, repeat, are empty and can be long, so that
// cycling, the common part and the line limit are all reached.
void offer(const SString& word, std::vector<SString>& candidates) {
  std::string w(word.c_str(), (size_t)word.len());
  for (const char* tail : {"", "a", "ab", "abc", "b"}) candidates.push_back(SString((w + tail).c_str()));
  candidates.push_back(SString((w + std::string(w.size() % 7 * 150, 'z')).c_str()));
  if (!w.empty()) candidates.push_back(SString(w.c_str(), (int)w.size() - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeyTerminal terminal(data, size);
  LineHistory history;
  LineEditor editor(terminal, history);
  // An odd first byte runs without completion.
  if (size == 0 || data[0] % 2 == 0) editor.setCompletion(offer);
  SString line;
  while (!terminal.atEnd()) {
    if (editor.readLine(SString("> "), line)) {
      if (line.len() > LineEditor::MAX_LENGTH || (int)strlen(line.c_str()) != line.len()) __builtin_trap();
      history.add(line);
    }
  }
  return 0;
}
