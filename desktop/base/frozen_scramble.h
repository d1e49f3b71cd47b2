// desktop/base/frozen_scramble.h - the scrambling of built-in files: names and contents XORed with two 128-byte tables.
//
// Byte i of the name of the entry at table position k is stored as
// plain XOR N[(k + i) mod 128]; the content byte at offset o as plain XOR
// C[o mod 128]. The build's table generator and the reader share these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace frozen {

// A fixed pseudo-random table of the program's own.
constexpr std::array<uint8_t, 128> makeTable(uint32_t seed) {
  std::array<uint8_t, 128> table{};
  uint32_t x = seed;
  for (size_t i = 0; i < table.size(); i++) {
    x = x * 1664525u + 1013904223u;
    table[i] = uint8_t(x >> 24);
  }
  return table;
}

inline constexpr std::array<uint8_t, 128> kNameTable = makeTable(0x5a796c6fu);
inline constexpr std::array<uint8_t, 128> kContentTable = makeTable(0x7469636bu);

// Scrambling and unscrambling are the same XOR.
constexpr uint8_t nameByte(uint8_t b, size_t entry, size_t i) { return b ^ kNameTable[(entry + i) % 128]; }
constexpr uint8_t contentByte(uint8_t b, size_t offset) { return b ^ kContentTable[offset % 128]; }

}  // namespace frozen
