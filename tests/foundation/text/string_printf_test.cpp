// tests/foundation/text/string_printf_test.cpp - printf into standard strings.
#include "foundation/text/string_printf.h"

#include <gtest/gtest.h>
#include <string>

TEST(StringPrintf, ShortAndLongTexts) {
  EXPECT_EQ(stringPrintf("%d-%s", 7, "x"), "7-x");
  EXPECT_EQ(stringPrintf("%s", ""), "");
  std::string big(1000, 'q');
  // Past the first 256-byte attempt, exactly at its edge, and just before.
  for (size_t n : {size_t(1000), size_t(256), size_t(255)}) {
    std::string part = big.substr(0, n);
    EXPECT_EQ(stringPrintf("%s", part.c_str()), part) << n;
  }
  EXPECT_EQ(stringPrintf("a%cb", 0).size(), 3u) << "an embedded zero byte is kept";
}

TEST(StringPrintf, FormatterErrorGivesEmptyTextInsteadOfRetryingForever) {
  // A wide character the "C" locale cannot encode: the formatter reports an error every time.
  EXPECT_EQ(stringPrintf("abc%ls", L"\u00e9"), "");
}
