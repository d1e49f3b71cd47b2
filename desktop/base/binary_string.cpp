// desktop/base/binary_string.cpp - writing and reading length-prefixed strings.
#include "desktop/base/binary_string.h"

#include "desktop/base/string_scramble.h"
#include "foundation/files/virt_file.h"
#include "foundation/log/log.h"
#include <cstring>
#include <vector>

namespace Util {

namespace {

// The length record; 0 when the file cannot give both bytes.
int readLength(VirtFILE* file, bool swap) {
  uint16_t n = 0;
  if (file->Vread(&n, sizeof n, 1) != 1) {
    logPrintf("Util", "readValue", LOG_ERROR, "Could not read %d bytes from file.", int(sizeof n));
    return 0;
  }
  if (swap) n = uint16_t((n >> 8) | (n << 8));
  return n;
}

std::string upToZero(const std::vector<char>& bytes, size_t count) {
  const void* zero = std::memchr(bytes.data(), 0, count);
  return std::string(bytes.data(), zero ? size_t(static_cast<const char*>(zero) - bytes.data()) : count);
}

}  // namespace

int writeString(VirtFILE* file, const char* s, int len) {
  if (len < 0) len = int(std::strlen(s));
  if (len > kMaxBinaryStringLength) {
    logPrintf("Util", "writeString", LOG_CRITICAL, "String too long (%d)", len);
    len = kMaxBinaryStringLength;
  }
  const uint16_t n = uint16_t(len);
  file->Vwrite(&n, sizeof n, 1);
  return int(file->Vwrite(s, size_t(len), 1));
}

std::string readString(VirtFILE* file, bool swap) {
  const int n = readLength(file, swap);
  if (n == 0) return std::string();
  std::vector<char> bytes(static_cast<size_t>(n));
  return upToZero(bytes, file->Vread(bytes.data(), 1, size_t(n)));
}

std::string readScrambledString(VirtFILE* file, int8_t key, bool swap) {
  const int n = readLength(file, swap);
  if (n == 0) return std::string();
  std::vector<char> bytes(static_cast<size_t>(n));
  if (file->Vread(bytes.data(), size_t(n), 1) != 1) return "read error!";
  unscrambleBytes(key, reinterpret_cast<uint8_t*>(bytes.data()), 0, n);
  return upToZero(bytes, bytes.size());
}

}  // namespace Util
