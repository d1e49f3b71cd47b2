// foundation/files/string_file.h - StringFILE, a VirtFILE over a text in memory.
//
// Reading starts at position 0 and moves through the text; every write appends
// at the end of the text, wherever the read position is, so a file written and
// then rewound reads back everything written.
#pragma once

#include "foundation/files/virt_file.h"
#include <string>

class StringFILE : public VirtFILE {
 public:
  // text must outlive the file; it is read and appended to, not owned.
  explicit StringFILE(std::string& text);

  // Whole elements only: a trailing part of an element is never read.
  size_t Vread(void* buffer, size_t size, size_t count) override;
  size_t Vwrite(const void* data, size_t size, size_t count) override;
  int Veof() override;
  int Vputc(int c) override;
  // Returns 0.
  int Vputs(const char* text) override;
  int Vgetc() override;
  // Positions outside the text are clamped (still 0); an unknown origin returns 22 (EINVAL).
  int Vseek(long offset, int origin) override;
  long Vtell() override;
  int Vflush() override;
  char* Vgets(char* buffer, int size) override;

 protected:
  std::string* text;
  long pos = 0;
};

// A StringFILE that owns its text, initialised from a copy.
class StringFILE2 : public StringFILE {
 public:
  explicit StringFILE2(const char* initial);

 private:
  std::string ownText;
};
