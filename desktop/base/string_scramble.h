// desktop/base/string_scramble.h - two byte-scramblings of strings: a keyed running XOR and the XOR with the built-in name table.
#pragma once

#include <cstdint>
#include <string>

// Undoes the keyed scrambling of b[start .. start + n - 1]: every byte is
// XORed with the low 8 bits of key, then, from the end down to start + 1,
// with its (key-XORed) predecessor. n <= 0 changes nothing. The scrambling
// itself XORs every byte from start + 1 upwards with its already scrambled
// predecessor, then every byte with the key.
void unscrambleBytes(int key, uint8_t* b, int start, int n);

// Byte i of the result is d[i] XOR T[(position + i) mod 128], T being the
// program's name table (desktop/base/frozen_scramble.h); it stops before
// the first result byte 0, so d must hold a byte that decodes to 0.
std::string decodeTableString(const uint8_t* d, int position);

// XORs byte i of s with T[(position + i) mod 128] and cuts s at the first
// zero byte this produced.
void scrambleWithTable(std::string& s, int position);
