// tests/foundation/text/number_format_test.cpp - doubles as text with decimals or as the shortest exact text.
#include "foundation/text/number_format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

TEST(NumberFormat, DoubleToStringDropsTrailingZeros) {
  const struct { int digits; double x; const char* text; } cases[] = {
      {3, 123456789.0, "1.23457e+08"},
      {0, 2.7, "3"},
      {3, 2.5, "2.5"},
      {3, 2.0, "2"},
      {2, 100.0, "100"},
      {2, -0.001, "-0"},
      {4, 99999999.5, "99999999.5"},
      {2, -1e8, "-1e+08"},
      {2, std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(doubleToString(c.digits, c.x), c.text) << c.digits << " " << c.x;
}

TEST(NumberFormat, RoundToDigits) {
  EXPECT_EQ(roundToDigits(2, 3.14159), 3.14);
  EXPECT_EQ(roundToDigits(0, -2.5), -2.0) << "C library rounding: ties to even";
  EXPECT_EQ(roundToDigits(2, 123456789.0), 123457000.0);
  EXPECT_TRUE(std::isnan(roundToDigits(2, std::nan(""))));
}

TEST(NumberFormat, ShortestTextChoosesItsForm) {
  const struct { double x; const char* text; } cases[] = {
      {0.1, "0.1"},
      {1e17, "100000000000000000"},
      {1.0000000000000002e17, "1.0000000000000002e+17"},
      {1e-4, "0.0001"},
      {9.999999999999999e-5, "9.999999999999999e-5"},
      {0.0, "0"},
      {-0.0, "-0"},
      {-1.5e300, "-1.5e+300"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "Inf"},
  };
  char buffer[30];
  for (const auto& c : cases) {
    int n = formatDouble(-1, buffer, sizeof buffer, c.x);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(n, int(strlen(c.text)));
  }
}

TEST(NumberFormat, ShortestTextInThirtyBytesReadsBack) {
  // The string class formats every double this way: nothing may be lost.
  const double values[] = {-1.7976931348623157e308, -2.2250738585072014e-308, -1.2345678901234567e-5,
                           -0.00012345678901234567, -99999999999999984.0, 4.9406564584124654e-324};
  char buffer[30];
  for (double x : values) {
    formatDouble(-1, buffer, sizeof buffer, x);
    EXPECT_EQ(strtod(buffer, nullptr), x) << buffer;
  }
}

TEST(NumberFormat, FixedDigitsAreCutToTheBuffer) {
  char buffer[4];
  memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(formatDouble(2, buffer, sizeof buffer, 3.14159), 3);
  EXPECT_STREQ(buffer, "3.1");
  EXPECT_EQ(formatDouble(2, buffer, sizeof buffer, 2.5), 3);
  EXPECT_STREQ(buffer, "2.5");
  EXPECT_EQ(formatDouble(2, buffer, 0, 2.5), 0);
}

// Texts written by formatG are read back as f0 lines: each must equal printf's "%g" exactly.
TEST(NumberFormat, FormatGMatchesPrintf) {
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, 1.0 / 3, 2.0 / 3, 1e-5, 0.0001, 0.00012345678,
                                123456.0, 999999.5, 1234567.0, 1e100, -2.5e-300, 4.9e-324, 1.7976931348623157e308,
                                0.15, 0.25, 1.0000005, 9.9999949999, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan(""), -std::nan("")};
  // Many magnitudes and digit patterns, ties included (x.5 at the sixth digit).
  unsigned seed = 12345;
  for (int i = 0; i < 20000; i++) {
    seed = seed * 1103515245 + 12345;
    double mantissa = (seed >> 8) / double(1 << 24);
    values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, i % 40 - 20));
    values.push_back(std::round(mantissa * 1e7) / 10.0 * std::pow(10.0, i % 13 - 6));
  }
  // Exact ties at the sixth digit (to even), the rounding carries across the exponent bounds (0.0001, 1e+06),
  // and the neighbours of six-digit decimals and of their midpoints at every positional exponent.
  for (double x : {123456.5, 123457.5, 12345.25, 12345.75, 0.5078125, 1.0000025, 999999.4, 999999.5, 9.9999949e-5,
                   9.9999951e-5, 0.00010000005})
    values.insert(values.end(), {x, -x});
  for (int n = 100000; n < 1000000; n += 8191)
    for (int decimals = 0; decimals <= 9; decimals++)
      for (double x : {n / std::pow(10.0, decimals), (n + 0.5) / std::pow(10.0, decimals)})
        values.insert(values.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, 1e9), -x});
  for (double x : values) {
    char expected[64], text[32];
    snprintf(expected, sizeof expected, "%g", x);
    int length = formatG(text, sizeof text, x);
    ASSERT_STREQ(text, expected) << x;
    ASSERT_EQ(length, (int)strlen(expected));
  }
  // A buffer smaller than the documented 16 bytes is never written past.
  for (double x : {-0.000123457, -999999.0, -0.0}) {
    char text[16];
    memset(text, '#', sizeof text);
    formatG(text, 6, x);
    EXPECT_EQ(std::string(text + 6, 10), std::string(10, '#')) << x;
  }
}
