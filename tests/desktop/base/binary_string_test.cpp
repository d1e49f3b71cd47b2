// tests/desktop/base/binary_string_test.cpp - length-prefixed strings: the byte layout, long strings, short files and scrambled reading.
#include "desktop/base/binary_string.h"

#include "desktop/base/string_scramble.h"
#include "foundation/files/string_file.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Takes ints so that lengths, characters and values above 127 can be mixed in one list without
// narrowing errors.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

TEST(BinaryString, WritesLengthThenBytes) {
  std::string out;
  StringFILE file(out);
  EXPECT_EQ(Util::writeString(&file, "abc"), 1);
  // The length is two bytes in native order, low byte first on a little-endian machine.
  EXPECT_EQ(out, bytes({3, 0, 'a', 'b', 'c'}));
  // Reading starts at the first byte even though the same file object has just written.
  EXPECT_EQ(Util::readString(&file), "abc");
}

TEST(BinaryString, ExplicitLengthKeepsZeroBytesInTheFileButReadingStopsThere) {
  std::string out;
  StringFILE file(out);
  Util::writeString(&file, "ab\0cd", 5);
  // An explicit length may also be shorter than the text: only "xy" is stored.
  Util::writeString(&file, "xyz", 2);
  EXPECT_EQ(out, bytes({5, 0, 'a', 'b', 0, 'c', 'd', 2, 0, 'x', 'y'}));
  EXPECT_EQ(Util::readString(&file), "ab");
  EXPECT_EQ(Util::readString(&file), "xy");  // the whole first record was consumed
}

TEST(BinaryString, TooLongIsLoggedAndCut) {
  LogCapture log;
  const std::string longText(70000, 'q');
  std::string out;
  StringFILE file(out);
  EXPECT_EQ(Util::writeString(&file, longText.c_str()), 1);
  EXPECT_TRUE(log.has("Util", "writeString", LOG_CRITICAL, "String too long (70000)"));
  // 65535 is the largest length two bytes can hold. The length is clamped, not wrapped: wrapping
  // would store 70000 - 65536 = 4464 and put the reader out of step with the bytes that follow.
  ASSERT_EQ(out.size(), 2u + 65535u);
  EXPECT_EQ(uint8_t(out[0]), 0xff);
  EXPECT_EQ(uint8_t(out[1]), 0xff);
  EXPECT_EQ(Util::readString(&file), std::string(65535, 'q'));
}

TEST(BinaryString, MissingLengthIsLoggedAndGivesEmptyText) {
  // No bytes at all, and one byte of the two that a length needs: both fail in the same way.
  for (const std::string& content : {std::string(), bytes({3})}) {
    LogCapture log;
    // StringFILE works on the string it is given, so each case gets a copy it may change.
    std::string text = content;
    StringFILE file(text);
    EXPECT_EQ(Util::readString(&file), "");
    EXPECT_TRUE(log.has("Util", "readValue", LOG_ERROR, "Could not read 2 bytes from file."));
  }
}

TEST(BinaryString, SwapAndShortReads) {
  struct Case {
    std::string content;
    bool swap;
    const char* expected;
    const char* note;
  };
  const Case cases[] = {
      {bytes({0, 3, 'a', 'b', 'c'}), true, "abc", "swapped length"},
      {bytes({3, 0, 'a', 'b', 'c'}), false, "abc", "native length"},
      {bytes({5, 0, 'a', 'b'}), false, "ab", "short read gives what arrived"},
      {bytes({0, 0}), false, "", "empty record"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::string text = c.content;
    StringFILE file(text);
    // With swap, the bytes 0, 3 mean 3; read natively on a little-endian machine they would mean
    // 768.
    EXPECT_EQ(Util::readString(&file, c.swap), c.expected) << c.note;
    // Even the short read stays silent: a record that claims 5 bytes but has 2 gives "ab" and no
    // log entry. Only a missing length is logged.
    EXPECT_TRUE(log.entries().empty()) << c.note << ": " << log.text();
  }
}

// The keyed scrambling that unscrambleBytes undoes.
std::string scrambled(std::string s, int8_t key) {
  // Going forward, each byte is combined with its already scrambled predecessor, and the key comes
  // last. For "ok" with key 0x5a: 6f 6b becomes 6f 04, then 35 5e. With the key applied first it
  // would cancel out between neighbours and give other bytes.
  for (size_t i = 1; i < s.size(); i++) s[i] = char(s[i] ^ s[i - 1]);
  for (char& c : s) c = char(c ^ key);
  return s;
}

std::string record(const std::string& payload) {
  const size_t n = payload.size();
  // The length goes low byte first, so "hello" starts with 5, 0. The payload must stay within
  // 65535 bytes for the two bytes to hold its size.
  return bytes({int(n & 0xff), int(n >> 8)}) + payload;
}

TEST(ScrambledString, ReadsAndUnscrambles) {
  const struct {
    std::string content;
    bool swap;
    const char* expected;
    const char* note;
  } cases[] = {
      {record(scrambled("hello", 0x5a)), false, "hello", "whole record"},
      {record(scrambled(std::string("hi\0there", 8), 0x5a)), false, "hi", "cut at a zero byte"},
      {bytes({0, 0}), false, "", "length 0 reads nothing"},
      {bytes({9, 0, 'a', 'b'}), false, "read error!", "length past the end"},
      {bytes({0, 2}) + scrambled("ok", 0x5a), true, "ok", "swapped length"},
  };
  for (const auto& c : cases) {
    std::string text = c.content;
    StringFILE file(text);
    // Unlike a plain string, a record cut short yields the text "read error!" and not the bytes
    // that arrived. The zero-byte case stores all 8 bytes, and the cut to "hi" applies to the
    // unscrambled text.
    EXPECT_EQ(Util::readScrambledString(&file, 0x5a, c.swap), c.expected) << c.note;
  }
}

TEST(ScrambledString, MissingLengthIsLoggedAsForPlainStrings) {
  LogCapture log;
  std::string text;
  StringFILE file(text);
  // The key does not matter here, as there is nothing to unscramble.
  EXPECT_EQ(Util::readScrambledString(&file, 1), "");
  EXPECT_TRUE(log.has("Util", "readValue", LOG_ERROR, "Could not read 2 bytes from file."));
}

}  // namespace
