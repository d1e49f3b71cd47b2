// cli/text_buffer.cpp - TextBuffer, a growable byte buffer for lines of command-line text.
#include "cli/text_buffer.h"

#include "foundation/log/log.h"
#include <climits>
#include <cstdlib>
#include <cstring>

// Keeps the bytes in one heap block that append and terminate enlarge through reserve; clear only
// resets the count, so the block is reused until it is freed here.
TextBuffer::~TextBuffer() { free(data); }

bool TextBuffer::reserve(int size) {
  // When realloc fails the old block stays valid, so data is replaced only after success.
  char* grown = (char*)realloc(data, (size_t)size);
  if (!grown) {
    logPrintf("TextBuffer", "append", LOG_ERROR, "out of memory for %d bytes", size);
    return false;
  }
  data = grown;
  allocated = size;
  return true;
}

void TextBuffer::append(const char* text, int length) {
  if (length <= 0)
    return;
  if (length > INT_MAX - used - growBy - 1) {
    logPrintf("TextBuffer", "append", LOG_ERROR, "text of %d bytes does not fit after %d bytes", length, used);
    return;
  }
  // Using >= keeps a byte spare for terminate: 10 bytes into an empty buffer with growBy 64
  // allocate 74.
  if (used + length >= allocated && !reserve(used + length + growBy))
    return;
  memcpy(data + used, text, (size_t)length);
  used += length;
}

void TextBuffer::terminate() {
  if (used >= allocated && !reserve(used + growBy + 1))
    return;
  data[used] = 0;
}
