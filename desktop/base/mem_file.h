// desktop/base/mem_file.h - MemFILE, a read-only file over a built-in entry, unscrambled as it is read.
#pragma once

#include "desktop/base/frozen_entry.h"
#include "foundation/files/virt_file.h"

class MemFILE : public VirtFILE {
 public:
  MemFILE(const char* path, const FrozenEntry& entry) : VirtFILE(path), data(entry.data), size(entry.size) {}

  // Whole items only: with less than size·count bytes left, the items that fit.
  size_t Vread(void* buffer, size_t itemSize, size_t count) override;
  size_t Vwrite(const void*, size_t, size_t) override { return 0; }
  int Veof() override { return pos >= size; }
  int Vputc(int) override { return -1; }
  int Vputs(const char*) override { return -1; }
  int Vgetc() override;
  // origin 0 from the start, 1 from here, 2 back from the end; clamped to the
  // file. Another origin returns 22 (EINVAL) and changes nothing.
  int Vseek(long offset, int origin) override;
  long Vtell() override { return pos; }
  void Vrewind() override { Vseek(0, 0); }
  int Vflush() override { return 0; }
  char* Vgets(char* buffer, int max) override;

 private:
  uint8_t byteAt(long offset) const;

  const uint8_t* data;  // the table's, never freed
  long pos = 0;
  long size;
};
