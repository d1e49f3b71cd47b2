// foundation/text/sstring.cpp - SString: growth, direct writing, copies, search, number texts.
#include "foundation/text/sstring.h"

#include "foundation/log/log.h"
#include "foundation/text/number_format.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Largest size a 32-bit allocation may have; beyond it growth is refused.
constexpr int64_t kMaxAllocated = INT32_MAX;

}  // namespace

SString::SString(const char* text, int n) {
  if (text == nullptr) return;
  if (n < 0) n = (int)strlen(text);
  if (n == 0) return;
  reserve(n);
  if (buffer == nullptr) return;
  memcpy(buffer, text, n);
  buffer[n] = 0;
  length = n;
}

SString::SString(const SString& other) : SString(other.buffer ? other.buffer : nullptr, other.length) {}

SString::SString(SString&& other) noexcept
    : buffer(other.buffer), allocated(other.allocated), length(other.length) {
  other.buffer = nullptr;
  other.allocated = 0;
  other.length = 0;
}

SString::SString(char c) {
  reserve(1);
  buffer[0] = c;
  buffer[1] = 0;
  length = 1;
}

SString::~SString() {
  if (allocated != 0) free(buffer);
}

void SString::reserve(int n) {
  if (n < allocated) return;
  int64_t size = (allocated <= 0) ? (int64_t)n + 1 : (int64_t)n + n / 2 + 1;
  if (n < 0 || size > kMaxAllocated) {
    logPrintf("SString", "reserve", LOG_ERROR, "Impossible size %lld", (long long)size);
    return;
  }
  char* grown = (char*)realloc(buffer, (size_t)size);
  if (grown == nullptr) {
    logPrintf("SString", "reserve", LOG_ERROR, "Out of memory for %lld bytes", (long long)size);
    return;
  }
  if (buffer == nullptr) grown[0] = 0;
  buffer = grown;
  allocated = (int32_t)size;
}

char* SString::beginWrite(int n) {
  if (n >= 0) reserve(n);
  return buffer;
}

void SString::endWrite(int newLength) {
  if (newLength < 0) {
    length = buffer ? (int)strlen(buffer) : 0;
    return;
  }
  if (newLength >= allocated) {
    logPrintf("SString", "endWrite", LOG_CRITICAL, "newlength >= allocated");
    if (buffer == nullptr) return;
    newLength = allocated - 1;
  }
  buffer[newLength] = 0;
  length = newLength;
}

char* SString::beginAppend(int n) {
  if ((int64_t)length + n > kMaxAllocated) {
    logPrintf("SString", "beginAppend", LOG_ERROR, "Impossible size %lld", (long long)length + n);
    return nullptr;
  }
  reserve(length + n);
  return buffer ? buffer + length : nullptr;
}

void SString::endAppend(int n) {
  if (n < 0)
    endWrite(length + (buffer ? (int)strlen(buffer + length) : 0));
  else
    endWrite(length + n);
}

void SString::append(const void* data, int n) {
  if (n <= 0) return;
  if ((int64_t)length + n >= kMaxAllocated) {
    logPrintf("SString", "append", LOG_ERROR, "Impossible size %lld", (long long)length + n);
    return;
  }
  // A piece of our own text must be found again after the buffer moves.
  const char* from = (const char*)data;
  bool own = buffer != nullptr && from >= buffer && from < buffer + allocated;
  ptrdiff_t offset = own ? from - buffer : 0;
  reserve(length + n);
  if (length + n >= allocated) return;  // reserve failed and logged
  memmove(buffer + length, own ? buffer + offset : from, n);
  length += n;
  buffer[length] = 0;
}

SString& SString::operator+=(const char* text) {
  if (text != nullptr) append(text, (int)strlen(text));
  return *this;
}

SString& SString::operator+=(const SString& other) {
  append(other.c_str(), other.length);
  return *this;
}

SString& SString::operator+=(char c) {
  append(&c, 1);
  return *this;
}

void SString::copyFrom(const char* text, int n) {
  if (text == nullptr) n = 0;
  else if (n < 0) n = (int)strlen(text);
  if (n == 0) {
    if (buffer) buffer[0] = 0;
    length = 0;
    return;
  }
  if (text >= buffer && text < buffer + allocated) {  // copying a piece of ourselves
    SString copy(text, n);
    copyFrom(copy.c_str(), n);
    return;
  }
  reserve(n);
  if (n >= allocated) return;  // reserve failed and logged
  memcpy(buffer, text, n);
  buffer[n] = 0;
  length = n;
}

SString& SString::operator=(const char* text) {
  copyFrom(text, -1);
  return *this;
}

SString& SString::operator=(const SString& other) {
  if (&other != this) copyFrom(other.c_str(), other.length);
  return *this;
}

SString& SString::operator=(SString&& other) noexcept {
  if (&other != this) {
    if (allocated != 0) free(buffer);
    buffer = other.buffer;
    allocated = other.allocated;
    length = other.length;
    other.buffer = nullptr;
    other.allocated = 0;
    other.length = 0;
  }
  return *this;
}

SString operator+(const SString& a, const SString& b) {
  SString result;
  result.reserve(a.length + b.length + 1);
  result.append(a.c_str(), a.length);
  result.append(b.c_str(), b.length);
  return result;
}

const SString& SString::empty() {
  static const SString theEmpty;
  return theEmpty;
}

SString SString::substr(int pos, int n) const {
  if (pos < 0) {
    n += pos;
    pos = 0;
  }
  if (pos >= length) return SString();
  int count = n < length - pos ? n : length - pos;
  if (count <= 0) return SString();
  return SString(buffer + pos, count);
}

bool SString::operator==(const SString& other) const {
  if (&other == this) return true;
  if (length != other.length) return false;
  return strcmp(c_str(), other.c_str()) == 0;
}

bool SString::operator==(const char* text) const {
  return strcmp(c_str(), text ? text : "") == 0;
}

int SString::indexOf(char c, int start) const {
  if (start < 0 || start > length) return -1;
  const char* found = strchr(c_str() + start, c);
  return (found && c != 0) ? (int)(found - c_str()) : -1;
}

int SString::indexOf(const char* s, int start) const {
  if (start < 0 || start > length || s == nullptr) return -1;
  const char* found = strstr(c_str() + start, s);
  return found ? (int)(found - c_str()) : -1;
}

int SString::indexOf(const SString& s, int start) const {
  return indexOf(s.c_str(), start);
}

bool SString::startsWith(const char* prefix) const {
  if (prefix == nullptr) return true;
  return strncmp(c_str(), prefix, strlen(prefix)) == 0;
}

unsigned int SString::hash() const {
  unsigned int h = 0x811c9dc5u;
  const unsigned char* p = (const unsigned char*)c_str();
  for (int i = 0; i < length; i++) {
    h ^= p[i];
    h *= 16777619u;
  }
  return h;
}

SString SString::valueOf(int value) {
  // The text and the buffer sprintf("%d") would give, without the formatter.
  SString result;
  char* p = result.beginWrite(30);
  result.endWrite((int)(std::to_chars(p, p + 30, value).ptr - p));
  return result;
}

SString SString::valueOf(double value) {
  SString result;
  char* p = result.beginWrite(30);
  int n = formatDouble(-1, p, 30, value);
  result.endWrite(n);
  if (result.indexOf('.') < 0 && result.indexOf('e') < 0) result += ".0";
  return result;
}

void SString::sprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsprintf(format, args);
  va_end(args);
}

void SString::vsprintf(const char* format, va_list args) {
  // A formatter that keeps failing (negative result) is given up after this bound.
  constexpr int kMaxRetryBound = 1 << 26;
  // Most texts (model lines with several numbers among them) fit here, so
  // they are formatted once.
  char first[512];
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(first, sizeof first, format, copy);
  va_end(copy);
  for (int bound = 62; n < 0 && bound <= kMaxRetryBound; bound *= 2) {
    SString probe;
    char* p = probe.beginWrite(bound);
    if (p == nullptr) return;
    va_copy(copy, args);
    n = vsnprintf(p, probe.allocated, format, copy);
    va_end(copy);
  }
  if (n < 0) {
    logPrintf("SString", "sprintf", LOG_ERROR, "Formatting failed");
    return;
  }
  if ((int64_t)n + n / 2 + 1 > kMaxAllocated) {
    logPrintf("SString", "sprintf", LOG_ERROR, "Impossible size %d", n);
    return;
  }
  // The text is replaced only once it is known to fit, so a failure leaves it as it was.
  reserve(n < 30 ? 30 : n);
  if (n >= allocated) return;  // reserve failed and logged
  if (n < (int)sizeof first) {
    memcpy(buffer, first, n + 1);
  } else {
    va_copy(copy, args);
    vsnprintf(buffer, allocated, format, copy);
    va_end(copy);
  }
  endWrite(n);
}
