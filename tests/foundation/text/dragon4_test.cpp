// tests/foundation/text/dragon4_test.cpp - exact decimal texts of doubles and floats.
#include "foundation/text/dragon4.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

// Formats with precision -1, which asks for as few digits as still identify the value. The
// returned length is checked against the terminated text and used to trim the buffer.
std::string shortest(double x, int format, unsigned size = 400) {
  // The filler makes a missing terminator show up, since strlen would then run on past the
  // returned length.
  std::string buffer(size, '#');
  unsigned n = doubleToDecimal(buffer.data(), size, x, format, -1);
  EXPECT_EQ(n, strlen(buffer.c_str())) << "length must match the terminated text";
  buffer.resize(n);
  return buffer;
}

}  // namespace

TEST(Dragon4, ShortestTexts) {
  const struct { double x; const char* positional; const char* scientific; } cases[] = {
      {0.1, "0.1", "1e-1"},
      {0.3, "0.3", "3e-1"},
      {100, "100", "1e+2"},
      {123.456, "123.456", "1.23456e+2"},
      {9.5, "9.5", "9.5e+0"},
      {12.5, "12.5", "1.25e+1"},
      {0.00125, "0.00125", "1.25e-3"},
      {1.5e-5, "0.000015", "1.5e-5"},
      {1e17, "100000000000000000", "1e+17"},
      {1e20, "100000000000000000000", "1e+20"},
      {9007199254740994.0, "9007199254740994", "9.007199254740994e+15"},
      {123456789012345680000.0, "123456789012345680000", "1.2345678901234568e+20"},
      {0.0, "0", "0e+0"},
      {-0.0, "-0", "-0e+0"},
      {-2.5, "-2.5", "-2.5e+0"},
  };
  // Both layouts are checked for each value. When the digits run out before the decimal point, the
  // positional form fills up with zeros, and negative zero keeps its sign.
  for (const auto& c : cases) {
    EXPECT_EQ(shortest(c.x, DECIMAL_POSITIONAL), c.positional);
    EXPECT_EQ(shortest(c.x, DECIMAL_SCIENTIFIC), c.scientific);
  }
  const struct { double x; const char* scientific; } extremes[] = {
      {1e300, "1e+300"},
      {2.5e-300, "2.5e-300"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},  // smallest normal
      {2.225073858507201e-308, "2.225073858507201e-308"},    // largest subnormal
  };
  for (const auto& c : extremes) EXPECT_EQ(shortest(c.x, DECIMAL_SCIENTIFIC), c.scientific);
}

TEST(Dragon4, SmallestSubnormalPositionalIsCutToTheBuffer) {
  std::string full = shortest(5e-324, DECIMAL_POSITIONAL);
  // The single digit stands at decimal place 324, after 323 zeros. That makes 326 characters,
  // which fit the default 400.
  EXPECT_EQ(full, "0." + std::string(323, '0') + "5");
  std::string cut = shortest(5e-324, DECIMAL_POSITIONAL, 30);
  // A size of 30 leaves 29 characters beside the terminator: the leading "0." and 27 zeros. The
  // one significant digit is lost, so the cut text reads as zero.
  EXPECT_EQ(cut, "0." + std::string(27, '0'));
}

TEST(Dragon4, InfinityAndNaNTexts) {
  EXPECT_EQ(shortest(std::numeric_limits<double>::infinity(), DECIMAL_POSITIONAL), "Inf");
  EXPECT_EQ(shortest(-std::numeric_limits<double>::infinity(), DECIMAL_SCIENTIFIC), "-Inf");
  EXPECT_EQ(shortest(std::numeric_limits<double>::quiet_NaN(), DECIMAL_POSITIONAL), "NaN8000000000000");
  // The 52 mantissa bits are shown as 13 hex digits. A quiet NaN has the top one of those bits
  // set, hence the leading 8 in the other cases, while this pattern has just the lowest bit set.
  EXPECT_EQ(shortest(std::bit_cast<double>(0x7FF0000000000001ULL), DECIMAL_POSITIONAL), "NaN0000000000001");
  EXPECT_EQ(shortest(std::bit_cast<double>(0xFFF8000000000000ULL), DECIMAL_POSITIONAL), "-NaN8000000000000");

  char buffer[8];
  // Size 5 has room for one payload digit after the name, and it is the last of the thirteen, not
  // the first.
  const struct { unsigned size; const char* text; } sizes[] = {
      {5, "NaN1"}, {4, "NaN"}, {3, "Na"}, {1, ""}};
  for (const auto& s : sizes) {
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(doubleToDecimal(buffer, s.size, std::bit_cast<double>(0x7FF0000000000001ULL), DECIMAL_POSITIONAL, -1),
              strlen(s.text));
    EXPECT_STREQ(buffer, s.text) << s.size;
  }
  // Eight bytes hold seven characters. Three go to the name, so four of the six digits remain:
  // cdef from abcdef.
  EXPECT_EQ(infNanText(buffer, 8, 0xABCDEF, 6), 7u);
  EXPECT_STREQ(buffer, "NaNcdef") << "the lowest digits that fit";
}

// Floats need their own entry point because the shortest text depends on the distance to the
// neighbouring values. Widened to a double, 0.1f would need 0.10000000149011612.
TEST(Dragon4, FloatTexts) {
  const struct { float x; const char* scientific; } cases[] = {
      {0.1f, "1e-1"}, {0.3f, "3e-1"}, {1e-45f, "1e-45"}, {3.4028235e38f, "3.4028235e+38"},
      {16777216.0f, "1.6777216e+7"}};
  char buffer[64];
  for (const auto& c : cases) {
    floatToDecimal(buffer, sizeof buffer, c.x, DECIMAL_SCIENTIFIC, -1);
    EXPECT_STREQ(buffer, c.scientific);
  }
  floatToDecimal(buffer, sizeof buffer, std::numeric_limits<float>::quiet_NaN(), DECIMAL_POSITIONAL, -1);
  // The quiet bit is the top one of 23 mantissa bits, which is 0x400000.
  EXPECT_STREQ(buffer, "NaN400000") << "float payloads are 6 hex digits";
}

namespace {
// Significant digits of a scientific text such as -1.25e+3.
size_t mantissaDigits(const std::string& text) {
  // Stopping at the e keeps the exponent's digits out of the count, and the sign and the point are
  // skipped.
  size_t n = 0;
  for (char c : text.substr(0, text.find('e'))) n += c >= '0' && c <= '9';
  return n;
}
}  // namespace

// Every finite double must read back to the same bits, in both forms. The
// margins are exclusive, so where the true shortest text sits exactly on a
// rounding boundary (1e23) a longer one is given; that must stay rare.
TEST(Dragon4, EveryDoubleReadsBackExactly) {
  // The fixed seed repeats the same bit patterns in each run, so a failure can be reproduced.
  std::mt19937_64 random(20240517);
  std::vector<double> values = {5e-324, 1e-323, 2.2250738585072014e-308, 2.225073858507201e-308,
                                1.7976931348623157e308, 1.7976931348623155e308, 1.0, 0.5, 1e23,
                                9007199254740993.0, 4.35679e-310};
  for (int i = 0; i < 100000; i++) values.push_back(std::bit_cast<double>(random()));
  // The mask keeps the sign and the 52 mantissa bits and clears the exponent. Purely random
  // patterns would rarely have an all-zero exponent.
  for (int i = 0; i < 20000; i++) values.push_back(std::bit_cast<double>(random() & 0x800FFFFFFFFFFFFFULL));  // subnormals
  int longer = 0, checked = 0;
  for (double x : values) {
    // Random bits can also form infinities and NaNs, which the read-back check does not cover.
    if (!std::isfinite(x)) continue;
    checked++;
    for (int format : {DECIMAL_POSITIONAL, DECIMAL_SCIENTIFIC}) {
      std::string text = shortest(x, format);
      // Comparing bits rather than values also tells -0 from 0, which == treats as equal.
      ASSERT_EQ(std::bit_cast<uint64_t>(strtod(text.c_str(), nullptr)), std::bit_cast<uint64_t>(x)) << text;
    }
    // The library's shortest round-trip form is the yardstick for the digit count. to_chars writes
    // no terminator, so the next statement puts one at the end it returns.
    char reference[64];
    *std::to_chars(reference, reference + sizeof reference, x, std::chars_format::scientific).ptr = 0;
    std::string ours = shortest(x, DECIMAL_SCIENTIFIC);
    // Seventeen significant digits are enough to identify any double.
    ASSERT_LE(mantissaDigits(ours), 17u) << ours;
    // Fewer digits than the library's shortest form could not read back exactly, so a lower count
    // means an error, while a higher one is tolerated and counted.
    ASSERT_GE(mantissaDigits(ours), mantissaDigits(reference)) << ours << " vs " << reference;
    if (mantissaDigits(ours) != mantissaDigits(reference)) longer++;
  }
  // Just under 120000 values are finite, so the limit comes to about 119 longer texts.
  EXPECT_LT(longer, checked / 1000) << "boundary cases must stay rare";
}

TEST(Dragon4, EveryFloatReadsBackExactly) {
  std::mt19937 random(7);
  char buffer[80];
  for (int i = 0; i < 100000; i++) {
    uint32_t bits = random();
    // Clears the eight exponent bits in every tenth pattern, keeping sign and mantissa.
    if (i % 10 == 0) bits &= 0x807FFFFF;  // subnormals
    float x = std::bit_cast<float>(bits);
    if (!std::isfinite(x)) continue;
    for (int format : {DECIMAL_POSITIONAL, DECIMAL_SCIENTIFIC}) {
      floatToDecimal(buffer, sizeof buffer, x, format, -1);
      // Reading straight into a float avoids rounding twice, first to double and then to float.
      float back = strtof(buffer, nullptr);
      ASSERT_EQ(memcmp(&back, &x, sizeof x), 0) << buffer;
    }
  }
}

TEST(Dragon4, FixedPrecisionRoundsAndPads) {
  // Precision counts the digits after the point in both layouts, not the significant digits.
  // 999.96 with 2 becomes 1.00e+3: the rounding carries through all the nines and raises the
  // exponent. With 20 places, 0.1 shows the binary value actually stored, not the short decimal.
  const struct { double x; int format; int precision; const char* text; } cases[] = {
      {3.14159, DECIMAL_POSITIONAL, 0, "3"},
      {3.14159, DECIMAL_POSITIONAL, 2, "3.14"},
      {2.0, DECIMAL_POSITIONAL, 3, "2.000"},
      {0.0001, DECIMAL_POSITIONAL, 2, "0.00"},
      {0.0, DECIMAL_POSITIONAL, 2, "0.00"},
      {0.125, DECIMAL_POSITIONAL, 2, "0.12"},  // ties go to the even digit
      {0.375, DECIMAL_POSITIONAL, 2, "0.38"},
      {9.999, DECIMAL_POSITIONAL, 2, "10.00"},  // carry through the nines
      {3.14159, DECIMAL_SCIENTIFIC, 2, "3.14e+0"},
      {1e20, DECIMAL_SCIENTIFIC, 3, "1.000e+20"},
      {999.96, DECIMAL_SCIENTIFIC, 2, "1.00e+3"},
      {0.1, DECIMAL_POSITIONAL, 20, "0.10000000000000000555"},
  };
  char buffer[64];
  for (const auto& c : cases) {
    doubleToDecimal(buffer, sizeof buffer, c.x, c.format, c.precision);
    EXPECT_STREQ(buffer, c.text) << c.x << " format " << c.format << " precision " << c.precision;
  }
}

TEST(Dragon4, SmallBuffersAreCutAndTerminated) {
  char buffer[16];
  memset(buffer, '#', sizeof buffer);
  // With size 0 there is no room even for a terminator, so the buffer must stay untouched.
  EXPECT_EQ(doubleToDecimal(buffer, 0, 1.5, DECIMAL_POSITIONAL, -1), 0u);
  EXPECT_EQ(buffer[0], '#') << "size 0 writes nothing";
  // The size includes the terminator, so 4 leaves three characters. The text is cut wherever the
  // room ends, which can change its meaning: 123456 becomes 123, and 1.25e-300 loses its exponent
  // after the e.
  const struct { unsigned size; double x; int format; const char* text; } cases[] = {
      {1, -1.5, DECIMAL_POSITIONAL, ""},
      {2, -1.5, DECIMAL_POSITIONAL, "-"},
      {4, 123456.0, DECIMAL_POSITIONAL, "123"},
      {5, 12.25, DECIMAL_POSITIONAL, "12.2"},
      {4, 0.00125, DECIMAL_POSITIONAL, "0.0"},
      {6, 1.25e-300, DECIMAL_SCIENTIFIC, "1.25e"},
  };
  for (const auto& c : cases) {
    memset(buffer, '#', sizeof buffer);
    unsigned n = doubleToDecimal(buffer, c.size, c.x, c.format, -1);
    EXPECT_STREQ(buffer, c.text) << c.size << " " << c.x;
    EXPECT_EQ(n, strlen(c.text));
  }
}

TEST(Dragon4, UnknownFormatLogsAndGivesEmptyText) {
  LoggerToMemory log(LOGGER_ENABLE | MEMORY_KEEP_ALL);
  char buffer[16] = "old";
  // The value is negative, yet no minus sign may be left behind, and the old content must be gone
  // as well.
  EXPECT_EQ(doubleToDecimal(buffer, sizeof buffer, -1.0, 7, -1), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(log.getMessages(), "[ERROR] .doubleToDecimal: unknown format 7 (expected 0 or 1)");
}

TEST(Dragon4, GenerateDigitsCarriesIntoANewLeadingDigit) {
  // 9.5 with one digit allowed: rounds up to 10.
  char digits[4];
  int exponent = 0;
  uint64_t bits = std::bit_cast<uint64_t>(9.5);
  // Normal doubles do not store their leading 1, so bit 52 is added here.
  uint64_t mantissa = (bits & 0xFFFFFFFFFFFFFULL) | (1ULL << 52);
  // Takes off the bias of 1023 and the 52 fraction bits, so that the value equals mantissa *
  // 2^binaryExponent. For 9.5 the stored exponent is 1026, which gives -49.
  int binaryExponent = int((bits >> 52) & 0x7FF) - 1075;
  unsigned n = generateDigits(mantissa, binaryExponent, 52, false, CUTOFF_TOTAL_LENGTH, 1, digits, 4, &exponent);
  // The single 9 cannot be rounded up in place, so the digit becomes 1 and the decimal exponent
  // rises from 0 to 1, which stands for 10.
  EXPECT_EQ(std::string(digits, n), "1");
  EXPECT_EQ(exponent, 1);
  // Zero has no leading digit to search for, yet it must give one digit and reset the exponent
  // left by the call above.
  n = generateDigits(0, 0, 0, false, CUTOFF_NONE, 0, digits, 4, &exponent);
  EXPECT_EQ(std::string(digits, n), "0");
  EXPECT_EQ(exponent, 0);
}
