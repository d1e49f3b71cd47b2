// desktop/base/mem_file.cpp - reading a built-in file.
#include "desktop/base/mem_file.h"

#include "desktop/base/frozen_scramble.h"
#include <algorithm>

uint8_t MemFILE::byteAt(long offset) const { return frozen::contentByte(data[offset], size_t(offset)); }

size_t MemFILE::Vread(void* buffer, size_t itemSize, size_t count) {
  long left = size - pos;
  if (left <= 0 || itemSize == 0) return 0;
  if (size_t(left) < itemSize * count) count = size_t(left) / itemSize;
  size_t bytes = itemSize * count;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  for (size_t i = 0; i < bytes; i++) out[i] = byteAt(pos + long(i));
  pos += long(bytes);
  return count;
}

int MemFILE::Vgetc() {
  if (pos >= size) return -1;
  return byteAt(pos++);
}

int MemFILE::Vseek(long offset, int origin) {
  long target;
  if (origin == 0) target = offset;
  else if (origin == 1) target = pos + offset;
  else if (origin == 2) target = size - offset;
  else return 22;
  pos = std::clamp(target, 0L, size);
  return 0;
}

char* MemFILE::Vgets(char* buffer, int max) {
  if (pos >= size || max <= 0) return nullptr;
  int n = 0;
  while (n < max - 1 && pos < size) {
    char c = char(byteAt(pos++));
    buffer[n++] = c;
    if (c == '\n') break;
  }
  buffer[n] = 0;
  return buffer;
}
