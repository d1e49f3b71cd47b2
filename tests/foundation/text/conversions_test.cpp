// tests/foundation/text/conversions_test.cpp - numbers, case and times as standard strings; UTF-8 encoding.
#include "foundation/text/conversions.h"

#include "tests/foundation/scoped_environment_variable.h"
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

// Pins down the edges of the number, letter case, time and code point conversions with fixed
// inputs. Bad input still yields a value: number parsing gives 0 or the nearest limit, an
// oversized time gives empty text, and an invalid code point becomes a marker.
TEST(Conversions, NumbersToText) {
  EXPECT_EQ(intToString(-42), "-42");
  EXPECT_EQ(intToString(INT_MIN), "-2147483648");
  EXPECT_EQ(intToString(4000000000u), "4000000000");
  EXPECT_EQ(intToString(int16_t(-32768)), "-32768");
  EXPECT_EQ(floatToString(0.1f), "0.1");
  EXPECT_EQ(floatToString(123456789.0), "1.23457e+08");
}

TEST(Conversions, TextToNumbers) {
  const struct { const char* text; int value; } ints[] = {
      {"42", 42}, {"  -7xyz", -7}, {"abc", 0}, {"", 0}, {"012", 12},  // base 10, not octal
      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
  // Parsing stops at the first character that does not fit, and large values are clamped. Merely
  // keeping the low 32 bits of 99999999999 would give 1215752191.
  for (const auto& c : ints) EXPECT_EQ(toInt(c.text), c.value) << c.text;
  EXPECT_DOUBLE_EQ(toFloat("2.5e3"), 2500.0);
  EXPECT_EQ(toFloat("x"), 0.0);
  const struct { const char* text; unsigned value; } hex[] = {
      {"ff", 255}, {"0x1A", 26}, {"DEADbeef", 0xDEADBEEF}, {"zz", 0}, {"", 0}};
  for (const auto& c : hex) EXPECT_EQ(parseHex(c.text), c.value) << c.text;
}

TEST(Conversions, LetterCase) {
  EXPECT_EQ(toLowerCase(std::string("MiXeD 1\xC3")), "mixed 1\xC3");
  EXPECT_EQ(toUpperCase(std::string("MiXeD")), "MIXED");
  EXPECT_EQ(toLowerCase('Q'), 'q');
  EXPECT_EQ(toUpperCase('\xE9'), '\xE9') << "bytes above 127 are left alone in the C locale";
}

TEST(Conversions, TimesInLocalTime) {
  ScopedEnvironmentVariable utc("TZ", "UTC", tzset);
  struct tm parts = safeLocaltime(0);
  EXPECT_EQ(parts.tm_year, 70);
  EXPECT_EQ(timeToString(parts), "Thu Jan  1 00:00:00 1970");
  // The field counts from 1900, so this is year 21900. Its fifth digit makes the text one byte
  // longer than the 26 that include the line end and terminator.
  parts.tm_year = 20000;  // does not fit asctime's 26 bytes
  EXPECT_EQ(timeToString(parts), "");
}

TEST(Conversions, Utf32ToUtf8) {
  // One code point for each UTF-8 length from one to four bytes. 0x20AC, for example, becomes E2
  // 82 AC. The zero ends the array.
  const int text[] = {0x41, 0xE9, 0x20AC, 0x1F600, 0};
  EXPECT_EQ(utf32ToUtf8(text), "\x41\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // A surrogate, a value above 0x10FFFF and a negative one each give a marker without stopping the
  // conversion, and 0x10FFFF itself is still valid.
  const int bad[] = {0xD800, 'a', 0x110000, -1, 0x10FFFF, 0};
  EXPECT_EQ(utf32ToUtf8(bad), "<ERROR-CHAR>a<ERROR-CHAR><ERROR-CHAR>\xF4\x8F\xBF\xBF");
  EXPECT_EQ(utf32ToUtf8(nullptr), "");
}
