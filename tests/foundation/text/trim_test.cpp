// tests/foundation/text/trim_test.cpp - whitespace trims.
#include "foundation/text/trim.h"

#include <gtest/gtest.h>

TEST(Trim, CopiesAndInPlace) {
  // Each row gives the text and what remains after trimming the start, the end and both. The third
  // row covers the six whitespace characters of the C locale.
  const struct { const char* text; const char* start; const char* end; const char* both; } cases[] = {
      {"   ", "", "", ""},
      {" a b ", "a b ", " a b", "a b"},
      {"\t\r\n x\v\f", "x\v\f", "\t\r\n x", "x"},
      {"", "", "", ""},
      {"kept", "kept", "kept", "kept"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimStart(c.text), c.start);
    EXPECT_EQ(trimEnd(c.text), c.end);
    EXPECT_EQ(trim(c.text), c.both);
    // Three copies, because each in-place trim changes its string.
    std::string s = c.text, e = c.text, b = c.text;
    trimStartInPlace(s);
    trimEndInPlace(e);
    trimInPlace(b);
    EXPECT_EQ(s, c.start);
    EXPECT_EQ(e, c.end);
    EXPECT_EQ(b, c.both);
  }
  // 0xA0 is the no-break space of Latin-1.
  EXPECT_EQ(trim(" \xA0x\xA0 "), "\xA0x\xA0") << "only C-locale whitespace";
}
