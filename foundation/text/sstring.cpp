// foundation/text/sstring.cpp - SString: growth, direct writing, copies, search, number texts.
#include "foundation/text/sstring.h"

#include "foundation/log/log.h"
#include "foundation/text/number_format.h"

#include <atomic>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Largest size a 32-bit allocation may have; beyond it growth is refused.
constexpr int64_t kMaxAllocated = INT32_MAX;

// Each buffer is preceded by the count of the texts holding it.
constexpr size_t kHeader = 8;
static_assert(sizeof(std::atomic<int32_t>) <= kHeader);

void* blockOf(char* buffer) { return buffer - kHeader; }
std::atomic<int32_t>& holdersOf(char* buffer) { return *static_cast<std::atomic<int32_t>*>(blockOf(buffer)); }

}  // namespace

bool SString::isShared() const {
  return allocated != 0 && holdersOf(buffer).load(std::memory_order_acquire) != 1;
}

void SString::release() {
  if (allocated == 0) return;
  // The last holder frees; a holder that sees itself alone needs no atomic write.
  std::atomic<int32_t>& holders = holdersOf(buffer);
  if (holders.load(std::memory_order_acquire) == 1 || holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
    free(blockOf(buffer));
}

void SString::share(const SString& other) {
  holdersOf(other.buffer).fetch_add(1, std::memory_order_relaxed);
  buffer = other.buffer;
  allocated = other.allocated;
  length = other.length;
}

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

SString::SString(const SString& other) {
  if (other.length > 0) share(other);
}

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

SString::~SString() { release(); }

void SString::reserve(int n) {
  const bool shared = isShared();
  if (n < allocated && !shared) return;
  // A shared buffer is copied before any write, at its own size when that is room enough.
  int64_t size = n < allocated ? allocated : (allocated <= 0) ? (int64_t)n + 1 : (int64_t)n + n / 2 + 1;
  if (n < 0 || size > kMaxAllocated) {
    logPrintf("SString", "reserve", LOG_ERROR, "Impossible size %lld", (long long)size);
    return;
  }
  // A first buffer comes from malloc: realloc of nothing costs more for the same block.
  void* block = shared || buffer == nullptr ? malloc(kHeader + (size_t)size)
                                            : realloc(blockOf(buffer), kHeader + (size_t)size);
  if (block == nullptr) {
    logPrintf("SString", "reserve", LOG_ERROR, "Out of memory for %lld bytes", (long long)size);
    return;
  }
  char* grown = static_cast<char*>(block) + kHeader;
  if (shared) {
    memcpy(grown, buffer, (size_t)length + 1);
    release();
  }
  if (shared || buffer == nullptr) new (block) std::atomic<int32_t>(1);
  if (buffer == nullptr) grown[0] = 0;
  buffer = grown;
  allocated = (int32_t)size;
}

void SString::unshare() {
  if (isShared()) reserve(allocated - 1);
}

char* SString::beginWrite(int n) {
  if (n >= 0)
    reserve(n);
  else
    unshare();
  return isShared() ? nullptr : buffer;
}

void SString::endWrite(int newLength) {
  if (newLength < 0) {
    length = buffer ? (int)strlen(buffer) : 0;
    return;
  }
  unshare();
  if (isShared()) return;  // out of memory, logged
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
  return buffer && !isShared() && length + n < allocated ? buffer + length : nullptr;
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
  if (length + n >= allocated || isShared()) return;  // reserve failed and logged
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
  if (n > 0 && text >= buffer && text < buffer + allocated) {  // copying a piece of ourselves
    SString copy(text, n);
    copyFrom(copy.c_str(), n);
    return;
  }
  if (isShared()) *this = SString();  // the old text is not copied only to be replaced
  if (n == 0) {
    if (buffer) buffer[0] = 0;
    length = 0;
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
  if (&other == this || (other.buffer == buffer && other.length == length)) return *this;
  if (other.length == 0) {
    copyFrom(nullptr, 0);
    return *this;
  }
  // Taken before the old buffer is let go: other may be a piece of what that buffer's holder owns.
  SString held(other);
  *this = std::move(held);
  return *this;
}

SString& SString::operator=(SString&& other) noexcept {
  if (&other != this) {
    release();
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
  char text[32];
  return SString(text, formatFloatValue(text, sizeof text, value));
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
  if (n >= allocated || isShared()) return;  // reserve failed and logged
  if (n < (int)sizeof first) {
    memcpy(buffer, first, n + 1);
  } else {
    va_copy(copy, args);
    vsnprintf(buffer, allocated, format, copy);
    va_end(copy);
  }
  endWrite(n);
}
