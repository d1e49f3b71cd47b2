// tests/foundation/text/descramble_test.cpp - scrambled built-in texts.
#include "foundation/text/descramble.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

// Checks that descrambling is its own inverse as long as both passes use the same start position,
// and that printScrambled produces text the same routine can undo. The last case closes that
// circle by turning the printed escapes back into bytes.
TEST(Descramble, TwiceGivesBackTheText) {
  for (unsigned start : {0u, 5u, 127u, 128u + 5u, 4000000000u}) {
    char text[200];
    for (int i = 0; i < 200; i++) text[i] = char('a' + i % 26);  // wraps the table past index 127
    descrambleText(text, 200, start);
    EXPECT_NE(text[0], 'a');
    descrambleText(text, 200, start);
    for (int i = 0; i < 200; i++) ASSERT_EQ(text[i], char('a' + i % 26)) << start << " at " << i;
  }
}

TEST(Descramble, StartIsTakenModulo128) {
  char a[4] = "abc", b[4] = "abc";
  descrambleText(a, 3, 3);
  // 131 is 128 + 3, so both calls begin at the same place in the table.
  descrambleText(b, 3, 131);
  EXPECT_EQ(memcmp(a, b, 3), 0);
}

TEST(Descramble, PrintedFormDescramblesToTheText) {
  testing::internal::CaptureStdout();
  // A length of -1 takes the text up to and including its terminating zero.
  printScrambled("Hi", -1, 9);
  std::string printed = testing::internal::GetCapturedStdout();
  // Parse the "\x.." escapes back into bytes.
  std::string bytes;
  for (size_t i = 0; i < printed.size();) {
    ASSERT_EQ(printed.compare(i, 2, "\\x"), 0) << printed;
    // An escape runs until the next one begins, so the parser does not depend on a fixed number of
    // hex digits.
    size_t end = printed.find("\\x", i + 2);
    if (end == std::string::npos) end = printed.size();
    bytes += char(std::stoi(printed.substr(i + 2, end - i - 2), nullptr, 16));
    i = end;
  }
  ASSERT_EQ(bytes.size(), 3u) << "the terminating zero is included";
  descrambleText(bytes.data(), 3, 9);
  EXPECT_EQ(bytes, std::string("Hi\0", 3));
}
