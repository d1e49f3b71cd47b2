// tests/desktop/base/string_scramble_test.cpp - the keyed running XOR and the table XOR of strings.
#include "desktop/base/string_scramble.h"

#include "desktop/base/frozen_scramble.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The scrambling that unscrambleBytes undoes.
void scrambleBytes(int key, uint8_t* b, int start, int n) {
  for (int i = start + 1; i < start + n; i++) b[i] ^= b[i - 1];
  for (int i = start; i < start + n; i++) b[i] ^= uint8_t(key);
}

TEST(UnscrambleBytes, UndoesScramblingForEveryKeyAndLength) {
  std::vector<uint8_t> plain(40);
  for (size_t i = 0; i < plain.size(); i++) plain[i] = uint8_t(i * 37 + 11);
  for (int key = -128; key < 256; key++) {
    for (int n = 0; n <= 33; n++) {
      std::vector<uint8_t> b = plain;
      scrambleBytes(key, b.data(), 3, n);
      unscrambleBytes(key, b.data(), 3, n);
      ASSERT_EQ(b, plain) << "key " << key << " length " << n;
    }
  }
}

TEST(UnscrambleBytes, TouchesOnlyItsRange) {
  std::vector<uint8_t> b{1, 2, 3, 4, 5};
  unscrambleBytes(0xff, b.data(), 1, 1);  // one byte: only the key
  EXPECT_EQ(b, (std::vector<uint8_t>{1, 0xfd, 3, 4, 5}));
  unscrambleBytes(0xff, b.data(), 1, 0);
  unscrambleBytes(0xff, b.data(), 1, -4);
  EXPECT_EQ(b, (std::vector<uint8_t>{1, 0xfd, 3, 4, 5}));
  std::vector<uint8_t> c{9, 1, 2, 4, 9};
  unscrambleBytes(0, c.data(), 1, 3);  // each byte XOR its predecessor
  EXPECT_EQ(c, (std::vector<uint8_t>{9, 1, 3, 6, 9}));
}

// Plain text whose byte i scrambles to i + 1 at the position, so nothing is cut.
std::string plainFor(int position, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; i++) s += char(frozen::kNameTable[(size_t(position) + i) % 128] ^ uint8_t(i + 1));
  return s;
}

TEST(TableScramble, DecodeUndoesScrambleAtEveryPosition) {
  for (int position : {0, 1, 100, 127, 128, 300}) {
    const std::string original = plainFor(position, 20);
    std::string s = original;
    scrambleWithTable(s, position);
    ASSERT_EQ(s.size(), 20u) << "position " << position;
    for (size_t i = 0; i < s.size(); i++) EXPECT_EQ(uint8_t(s[i]), i + 1) << "position " << position;
    std::vector<uint8_t> d(s.begin(), s.end());
    d.push_back(frozen::kNameTable[(size_t(position) + d.size()) % 128]);  // decodes to the terminator
    EXPECT_EQ(decodeTableString(d.data(), position), original) << "position " << position;
  }
}

TEST(TableScramble, ByteEqualToItsTableByteCutsTheText) {
  std::string s = plainFor(5, 2) + char(frozen::kNameTable[7]) + "tail";
  scrambleWithTable(s, 5);
  EXPECT_EQ(s, std::string("\x01\x02"));
}

TEST(TableScramble, DecodingWrapsAroundTheTable) {
  // Position 127: the second byte uses the table's first entry.
  const uint8_t d[] = {uint8_t('x' ^ frozen::kNameTable[127]), uint8_t('y' ^ frozen::kNameTable[0]),
                       frozen::kNameTable[1]};
  EXPECT_EQ(decodeTableString(d, 127), "xy");
  EXPECT_EQ(decodeTableString(d + 2, 1), "");
}

}  // namespace
