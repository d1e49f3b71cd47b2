// tests/foundation/text/shortest_digits_test.cpp - the fast shortest digits against the big-integer generator.
#include "foundation/text/shortest_digits.h"

#include "foundation/text/dragon4.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Sanitized debug builds run the reference generator far slower.
#ifdef NDEBUG
constexpr int RANDOM_DOUBLES = 2000000;
constexpr int RANDOM_FLOATS = 1000000;
#else
// ShortDecimals runs a tenth of this count, 15000 rounds here, each as a double and as a float.
constexpr int RANDOM_DOUBLES = 150000;
constexpr int RANDOM_FLOATS = 50000;
#endif

// A finite IEEE value split as the formatters split it.
struct Binary {
  bool negative;
  bool finite;
  // Integer significand, with the implicit leading bit added for normal values: the value is
  // mantissa * 2^exponent, so the double 1.0 is 2^52 * 2^-52.
  uint64_t mantissa;
  int exponent;
  // Index of the highest set bit of mantissa, or 0 when mantissa is zero.
  unsigned highBit;
  // True when the neighbour below is half as far away as the one above.
  bool unequalMargins;
};

Binary split(uint64_t bits, int fractionBits, int exponentBits) {
  uint64_t fraction = bits & ((uint64_t(1) << fractionBits) - 1);
  int biased = int(bits >> fractionBits) & ((1 << exponentBits) - 1);
  // The fraction width is part of the bias because mantissa is an integer: 1023 + 52 = 1075 for
  // doubles, 127 + 23 = 150 for floats.
  int bias = (1 << (exponentBits - 1)) - 1 + fractionBits;
  // Starts as zero or subnormal: no implicit bit, and the exponent fixed at 1 - bias, which is
  // -1074 for doubles.
  Binary b{(bits >> (fractionBits + exponentBits)) != 0, biased != (1 << exponentBits) - 1, fraction, 1 - bias,
           fraction == 0 ? 0 : unsigned(std::bit_width(fraction) - 1), false};
  if (biased != 0) {
    b.mantissa = fraction | (uint64_t(1) << fractionBits);
    b.exponent = biased - bias;
    b.highBit = unsigned(fractionBits);
    // A power of two has finer spacing below it. At biased 1 the values below are subnormals with
    // the same spacing, so the margins stay equal.
    b.unequalMargins = fraction == 0 && biased > 1;
  }
  return b;
}

// The texts the formatters must give for these digits with room to spare.
std::string positionalText(const std::string& digits, int exponent) {
  // exponent is the decimal place of the first digit: "123" with -3 gives "0.00123", with 1 it
  // gives "12.3", and with 4 it gives "12300".
  if (exponent < 0) return "0." + std::string(size_t(-exponent - 1), '0') + digits;
  size_t whole = size_t(exponent) + 1;
  if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string scientificText(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  // This append overload copies from index 1 to the end, so "15" with exponent -7 becomes
  // "1.5e-7". A single digit gets no point.
  if (digits.size() > 1) text.append(".").append(digits, 1);
  return text.append(exponent < 0 ? "e-" : "e+").append(std::to_string(std::abs(exponent)));
}

using Formatter = unsigned (*)(char*, unsigned, uint64_t, int);

unsigned formatDoubleBits(char* buffer, unsigned size, uint64_t bits, int format) {
  double x = std::bit_cast<double>(bits);
  return doubleToDecimal(buffer, size, x, format, -1);
}

// The bits arrive widened to 64 so that floats and doubles share the Formatter signature; the
// pattern sits in the low 32.
unsigned formatFloatBits(char* buffer, unsigned size, uint64_t bits, int format) {
  uint32_t narrow = uint32_t(bits);
  float x = std::bit_cast<float>(narrow);
  return floatToDecimal(buffer, size, x, format, -1);
}

// "" when the fast digits and both texts match the reference, else what differs.
std::string compareWithReference(uint64_t bits, int fractionBits, int exponentBits, Formatter format) {
  Binary b = split(bits, fractionBits, exponentBits);
  // Infinities and NaNs have no digits to compare, so callers may pass any bit pattern.
  if (!b.finite) return "";
  char digits[64];
  int exponent;
  unsigned n = generateDigits(b.mantissa, b.exponent, b.highBit, b.unequalMargins, CUTOFF_NONE, 0, digits,
                              sizeof digits, &exponent);
  std::string reference(digits, n);
  char hex[24];
  snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
  // Zero skips the digit comparison, but its two texts are still checked below.
  if (b.mantissa != 0) {
    char fast[SHORTEST_DIGITS_MAX];
    int fastExponent = 0;
    unsigned fastCount = shortestDigits(b.mantissa, b.exponent, b.unequalMargins, fast, &fastExponent);
    // A count of 0 means the fast path gave no answer. That counts as a failure here, so each
    // nonzero value tested must be decided by it.
    if (fastCount == 0) return std::string(hex) + ": fast path undecided";
    if (std::string(fast, fastCount) != reference || fastExponent != exponent)
      return std::string(hex) + ": " + std::string(fast, fastCount) + "e" + std::to_string(fastExponent) +
             " instead of " + reference + "e" + std::to_string(exponent);
  }
  std::string sign = b.negative ? "-" : "";
  std::string expected[2] = {sign + positionalText(reference, exponent), sign + scientificText(reference, exponent)};
  // The format constant is also the index into expected, so the two texts must stand in the order
  // of the constants' values.
  for (int f : {DECIMAL_POSITIONAL, DECIMAL_SCIENTIFIC}) {
    // Positional texts get long: 2.2250738585072014e-308 needs "0.", 307 zeros and 17 digits, 326
    // characters before any sign.
    char text[400];
    unsigned length = format(text, sizeof text, bits, f);
    if (std::string(text, length) != expected[f]) return std::string(hex) + ": text " + text + " instead of " + expected[f];
  }
  return "";
}

std::string compareDouble(uint64_t bits) {
  return compareWithReference(bits, 52, 11, formatDoubleBits);
}

std::string compareFloat(uint32_t bits) {
  return compareWithReference(bits, 23, 8, formatFloatBits);
}

}  // namespace

// Every binary exponent with the extreme mantissas: the scaled numbers grow
// with the mantissa, so the largest one shows that none overflows there.
TEST(ShortestDigits, EveryExponentWithEdgeMantissas) {
  const uint64_t doubleFractions[] = {0, 1, 2, 3, 0x8000000000000ULL, 0xFFFFFFFFFFFFEULL, 0xFFFFFFFFFFFFFULL};
  // Stops before 0x7FF, the exponent of infinities and NaNs; biased 0 covers zero and the
  // subnormals.
  for (uint64_t biased = 0; biased < 0x7FF; biased++)
    for (uint64_t fraction : doubleFractions) ASSERT_EQ(compareDouble(biased << 52 | fraction), "");
  const uint32_t floatFractions[] = {0, 1, 2, 3, 0x400000, 0x7FFFFE, 0x7FFFFF};
  for (uint32_t biased = 0; biased < 0xFF; biased++)
    for (uint32_t fraction : floatFractions) ASSERT_EQ(compareFloat(biased << 23 | fraction), "");
}

TEST(ShortestDigits, PowersAndBoundaries) {
  std::vector<uint64_t> doubles;
  for (int p = -1074; p <= 1023; p++) doubles.push_back(std::bit_cast<uint64_t>(std::ldexp(1.0, p)));
  for (int p = -325; p <= 308; p++) {
    uint64_t nearest = std::bit_cast<uint64_t>(strtod(("1e" + std::to_string(p)).c_str(), nullptr));
    // Neighbouring bit patterns are neighbouring doubles. Where 1e-325 reads as 0, nearest - d
    // wraps to a NaN pattern, which the comparison skips.
    for (uint64_t d = 0; d <= 4; d++) doubles.insert(doubles.end(), {nearest + d, nearest - d});
  }
  // 2^53 and 2^52: the spacing of doubles halves just below each, from 2 to 1 and from 1 to 0.5.
  for (uint64_t k = 0; k <= 64; k++)
    for (double base : {9007199254740992.0, 4503599627370496.0})
      doubles.insert(doubles.end(), {std::bit_cast<uint64_t>(base) + k, std::bit_cast<uint64_t>(base) - k});
  for (uint64_t fraction = 1; fraction <= 10000; fraction++) doubles.push_back(fraction);  // smallest subnormals
  for (double x : {2.2250738585072014e-308, 1.7976931348623157e308, 1e23, 0.1, 0.3, 5e-324, 123.456, -0.0, 0.0})
    doubles.push_back(std::bit_cast<uint64_t>(x));
  for (uint64_t bits : doubles) ASSERT_EQ(compareDouble(bits), "");
  // The same values again with the sign bit set.
  for (uint64_t bits : doubles) ASSERT_EQ(compareDouble(bits | 1ULL << 63), "");

  std::vector<uint32_t> floats;
  for (int p = -149; p <= 127; p++) floats.push_back(std::bit_cast<uint32_t>(std::ldexp(1.0f, p)));
  for (int p = -46; p <= 38; p++) {
    uint32_t nearest = std::bit_cast<uint32_t>(strtof(("1e" + std::to_string(p)).c_str(), nullptr));
    for (uint32_t d = 0; d <= 4; d++) floats.insert(floats.end(), {nearest + d, nearest - d});
  }
  // 2^24, where the spacing of floats changes from 1 to 2.
  for (uint32_t k = 0; k <= 64; k++) floats.insert(floats.end(), {std::bit_cast<uint32_t>(16777216.0f) + k, std::bit_cast<uint32_t>(16777216.0f) - k});
  for (uint32_t fraction = 1; fraction <= 10000; fraction++) floats.push_back(fraction);
  for (uint32_t bits : floats) ASSERT_EQ(compareFloat(bits), "");
}

TEST(ShortestDigits, RandomBitPatterns) {
  // The fixed seed repeats the same values on each run, so a reported bit pattern can be
  // reproduced.
  std::mt19937_64 random(5150);
  for (int i = 0; i < RANDOM_DOUBLES; i++) {
    uint64_t bits = random();
    // Clearing the exponent field keeps sign and fraction. Uniform bits alone would give a
    // subnormal only about once in 2048 draws.
    if (i % 16 == 0) bits &= 0x800FFFFFFFFFFFFFULL;  // subnormals
    ASSERT_EQ(compareDouble(bits), "");
  }
  for (int i = 0; i < RANDOM_FLOATS; i++) {
    uint32_t bits = uint32_t(random());
    if (i % 16 == 0) bits &= 0x807FFFFF;
    ASSERT_EQ(compareFloat(bits), "");
  }
}

// Everyday values: short decimals, whose scaled forms are often exact.
TEST(ShortestDigits, ShortDecimals) {
  std::mt19937_64 random(77);
  for (int i = 0; i < RANDOM_DOUBLES / 10; i++) {
    // The cast to signed comes before the subtraction, which would otherwise wrap. Draws of
    // 1123456 and 3 give 123456 / 1000 = 123.456.
    double x = double(int64_t(random() % 2000001) - 1000000) / std::pow(10.0, double(random() % 12));
    ASSERT_EQ(compareDouble(std::bit_cast<uint64_t>(x)), "");
    ASSERT_EQ(compareFloat(std::bit_cast<uint32_t>(float(x))), "");
  }
}

// Shortest digits longer than the buffer are rounded at the buffer, not cut.
TEST(ShortestDigits, DigitsBeyondTheBufferAreRounded) {
  // size includes the terminator: 17 leaves 16 characters, "0." and 14 digits. Zeros left by
  // rounding down stay, while a carry through the nines leaves a single digit, as in "3" and
  // "1e+23".
  const struct { double x; unsigned size; int format; const char* text; } cases[] = {
      {2.9999999999999996, 5, DECIMAL_POSITIONAL, "3"},
      {0.30000000000000004, 17, DECIMAL_POSITIONAL, "0.30000000000000"},
      {0.30000000000000004, 10, DECIMAL_SCIENTIFIC, "3.0000000"},
      {9.999999999999999e22, 10, DECIMAL_SCIENTIFIC, "1e+23"},
  };
  char buffer[32];
  for (const auto& c : cases) {
    doubleToDecimal(buffer, c.size, c.x, c.format, -1);
    EXPECT_STREQ(buffer, c.text) << c.x << " in " << c.size;
  }
}
