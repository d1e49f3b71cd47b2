// tests/foundation/text/cstring_helpers_test.cpp - escaping, prefix test and overlapping moves.
#include "foundation/text/cstring_helpers.h"

#include <gtest/gtest.h>

// Checks escaping, the prefix test and the overlapping move, each with null input as well.
TEST(CStringHelpers, EscapeControlChars) {
  EXPECT_EQ(escapeControlChars("a\nb\xC3!"), "a\\nb\\xC3!");
  EXPECT_EQ(escapeControlChars("\r\t\x01\x7F\x80"), "\\r\\x9\\x1\x7F\\x80");
  EXPECT_EQ(escapeControlChars(nullptr), "");
}

TEST(CStringHelpers, StartsWith) {
  EXPECT_TRUE(strStartsWith("prefix", "pre"));
  EXPECT_TRUE(strStartsWith("prefix", ""));
  EXPECT_TRUE(strStartsWith("", ""));
  EXPECT_FALSE(strStartsWith("pre", "prefix"));
  EXPECT_FALSE(strStartsWith("prefix", "fix"));
  EXPECT_FALSE(strStartsWith(nullptr, "a"));
}

TEST(CStringHelpers, MoveOverlappingTexts) {
  char text[16] = "abcdef";
  EXPECT_EQ(strmove(text, text + 2), text);
  EXPECT_STREQ(text, "cdef");
  // The ranges overlap with the target behind the source. Copying from the front would overwrite
  // the terminator at index 4 before reading it, so the end would never be found.
  strmove(text + 2, text);  // forwards over itself
  EXPECT_STREQ(text, "cdcdef");
  EXPECT_EQ(strmove(nullptr, text), nullptr);
  EXPECT_EQ(strmove(text, nullptr), nullptr);
  EXPECT_STREQ(text, "cdcdef");
}
