// foundation/text/string_printf.cpp - printf into a standard string.
#include "foundation/text/string_printf.h"

#include <cstdio>

namespace {
// An error that persists while the buffer doubles up to here is not about room.
constexpr size_t MAX_RETRY_SIZE = size_t(1) << 20;
}  // namespace

std::string stringPrintfV(const char* format, va_list args) {
  char small[256];
  size_t size = sizeof small;
  char* buffer = small;
  std::string result;
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(buffer, size, format, copy);
    va_end(copy);
    if (n >= 0 && size_t(n) < size) {
      if (buffer == small) return std::string(small, size_t(n));
      result.resize(size_t(n));
      return result;
    }
    if (n >= 0) {
      size = size_t(n) + 1;
    } else {
      if (size >= MAX_RETRY_SIZE) return std::string();
      size *= 2;
    }
    result.resize(size);
    buffer = result.data();
  }
}

std::string stringPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string result = stringPrintfV(format, args);
  va_end(args);
  return result;
}
