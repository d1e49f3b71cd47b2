// cli/text_buffer.h - TextBuffer, a growable byte buffer for lines of command-line text.
#pragma once

// Not zero-terminated: used counts the bytes. Appending n bytes when used + n
// reaches allocated grows the buffer to used + n + growBy. When memory runs
// out the append is dropped with an error and the buffer keeps what it had.
class TextBuffer {
 public:
  explicit TextBuffer(int growBy = 64) : growBy(growBy) {}
  ~TextBuffer();
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  void append(const char* text, int length);
  // Writes a zero byte after the used bytes without counting it.
  void terminate();
  void clear() { used = 0; }

  char* data = nullptr;
  int used = 0;
  int allocated = 0;
  int growBy;

 private:
  bool reserve(int size);
};
