// desktop/base/binary_string.h - strings stored as a 2-byte length and their bytes, plain or scrambled.
//
// Record: length n (unsigned 16-bit, the writer's byte order: little-endian
// on the supported platforms), then n bytes without a terminator. A string
// holding a zero byte reads back only up to it.
#pragma once

#include <cstdint>
#include <string>

class VirtFILE;

namespace Util {

constexpr int kMaxBinaryStringLength = 65535;

// len < 0: strlen(s). A longer string is logged and cut to 65535 bytes.
// Answers the item count of the byte write (1 on success).
int writeString(VirtFILE* file, const char* s, int len = -1);
// swap: the length was written in the other byte order. A length that
// cannot be read is logged and taken as 0; a short read of the bytes gives
// the bytes that arrived.
std::string readString(VirtFILE* file, bool swap = false);
// As readString, then the bytes are unscrambled with key; "read error!"
// when the n bytes are not all there.
std::string readScrambledString(VirtFILE* file, int8_t key, bool swap = false);

}  // namespace Util
