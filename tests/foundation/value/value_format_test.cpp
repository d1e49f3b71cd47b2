// tests/foundation/value/value_format_test.cpp - tests of the "%" format of values: conversions, flags, widths and precisions.
#include "foundation/value/ext_value.h"

#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Formats script values through ExtValue::format and compares the text with fixed strings or with
// what snprintf gives for the same piece. formatWith turns a list of values into the pointer array
// and count that format takes; the pointers refer to its own vector, which stays unchanged until
// the call returns. Pieces that are refused or have no value left are expected back as they were
// written.
SString formatWith(const char* format, std::vector<ExtValue> values) {
  std::vector<const ExtValue*> pointers;
  for (const ExtValue& v : values) pointers.push_back(&v);
  return ExtValue::format(SString(format), pointers.data(), static_cast<int>(pointers.size()));
}

TEST(ValueFormat, Examples) {
  EXPECT_EQ(formatWith("a=%03d b=%.2f c=%s", {ExtValue(1), ExtValue(2.5), ExtValue("z")}), "a=001 b=2.50 c=z");
  // One value for three pieces: the first is filled and the other two stay in the text, flags and
  // all.
  EXPECT_EQ(formatWith("a=%03d b=%.2f c=%s", {ExtValue(1)}), "a=001 b=%.2f c=%s");
  EXPECT_EQ(formatWith("x=%d%%", {ExtValue(100)}), "x=100%");
  // Here %i is not printf's integer: 3725.5 is taken as seconds, 3600 + 2 * 60 + 5.5.
  EXPECT_EQ(formatWith("%i", {ExtValue(3725.5)}), "1:02:05.500");
  EXPECT_EQ(formatWith("plain", {ExtValue(1)}), "plain");
  EXPECT_EQ(formatWith("50%", {ExtValue(1)}), "50%");
  // The doubled % becomes a single one and uses no value, so 4 is left for the %d after it.
  EXPECT_EQ(formatWith("%%d %d", {ExtValue(4)}), "%d 4");
  // The kept rest can be filled by a second application.
  SString once = formatWith("%d,%d", {ExtValue(1)});
  EXPECT_EQ(formatWith(once.c_str(), {ExtValue(2)}), "1,2");
  // A null pointer stands for a missing value.
  const ExtValue* missing[] = {nullptr, nullptr, nullptr};
  EXPECT_EQ(ExtValue::format(SString("[%d|%.1f|%s]"), missing, 3), "[0|0.0|]");
}

TEST(ValueFormat, RefusedPiecesAreCopiedAndUseNoValue) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"%n%d", "%n7"},
      {"%*d|%d", "%*d|7"},
      {"%ld %d", "%ld 7"},
      {"%lld%d", "%lld7"},
      {"%hhd%d", "%hhd7"},
      {"%1$d %d", "%1$d 7"},
      {"%'d %d", "%'d 7"},
      {"%1001d%d", "%1001d7"},
      {"%.1001f%d", "%.1001f7"},
      {"%5 apples %d", "%5 apples 7"},
      {"%E %d", "%E 7"},
      {"%5t %d", "%5t 7"},
      {"%", "%"},
  };
  // The one value, 7, has to reach the %d behind the refused piece; had the refusal used it up,
  // that %d would stay as text.
  for (const Case& c : cases) EXPECT_EQ(formatWith(c.format, {ExtValue(7)}), c.expected) << c.format;
}

TEST(ValueFormat, WidthAndPrecisionAtTheLimit) {
  EXPECT_EQ(formatWith("%1000d", {ExtValue(1)}).len(), 1000);
  // 1e308 has 309 digits before the point, then come the point and 1000 decimals.
  EXPECT_EQ(formatWith("%.1000f", {ExtValue(1e308)}).len(), 309 + 1 + 1000);
}

TEST(ValueFormat, TextStopsAtZeroByteAsPrintfDoes) {
  SString withZero("ab");
  // The explicit length of 3 brings in the zero byte and the two letters behind it; a plain C
  // string would end before them.
  withZero.append("\0cd", 3);
  EXPECT_EQ(formatWith("[%s]", {ExtValue(withZero)}), "[ab]");
}

// Every accepted piece prints what the C library prints for the same piece.
TEST(ValueFormat, SameAsPrintf) {
  const char* intFormats[] = {"%d", "%5d", "%-5d|", "%05d", "%+d", "% d", "%+ d", "%.3d", "%08.3d", "%.0d",
                              "%x", "%#x", "%#08x", "%X", "%#.0x", "%u", "%+u", "%c", "%-3c|", "%05c",
                              "%.3x", "%#X", "%-#8x|", "%0-6d|", "%1000d"};
  const int intValues[] = {0, 1, -1, 42, -42, 255, INT_MAX, INT_MIN, 65};
  for (const char* f : intFormats)
    for (int v : intValues) {
      char expected[1100];
      // Some formats end in | to make padding on the right visible, and the conversion letter is
      // then the last but one character.
      char last = f[strlen(f) - (f[strlen(f) - 1] == '|' ? 2 : 1)];
      // C expects an unsigned argument for these conversions, hence the cast; -1 prints as
      // ffffffff with %x.
      if (last == 'u' || last == 'x' || last == 'X')
        snprintf(expected, sizeof expected, f, static_cast<unsigned>(v));
      else
        snprintf(expected, sizeof expected, f, v);
      EXPECT_EQ(formatWith(f, {ExtValue(v)}), expected) << f << " with " << v;
    }
  const char* pointerFormats[] = {"%p", "%10p", "%-10p|", "%05p", "%+p", "% p", "%.3p", "%010p"};
  for (const char* f : pointerFormats)
    for (int v : {0, 31, -1}) {
      char expected[100];
      // Going through intptr_t extends the sign, so -1 becomes a pointer with all bits set.
      snprintf(expected, sizeof expected, f, reinterpret_cast<void*>(static_cast<intptr_t>(v)));
      EXPECT_EQ(formatWith(f, {ExtValue(v)}), expected) << f << " with " << v;
    }
  const char* floatFormats[] = {"%f", "%.2f", "%10.3f", "%-10.1f|", "%010.2f", "%+f", "% f", "%#.0f", "%e",
                                "%.0e", "%#.0e", "%+12.4e", "%g", "%.3g", "%#g", "%08g", "%-+g|", "%.0f", "%.1000g"};
  const double floatValues[] = {0.0, -0.0, 1.5, -2.25, 1e300, 1e-300, 123456789.0, INFINITY, -INFINITY, NAN};
  for (const char* f : floatFormats)
    for (double v : floatValues) {
      // %.1000g may print up to 1000 significant digits besides sign, point and exponent, so the
      // buffer must be longer than that.
      char expected[1400];
      snprintf(expected, sizeof expected, f, v);
      EXPECT_EQ(formatWith(f, {ExtValue(v)}), expected) << f << " with " << v;
    }
  const char* textFormats[] = {"%s", "%5s", "%-5s|", "%.2s", "%8.3s", "%05s", "%+s"};
  for (const char* f : textFormats)
    for (const char* v : {"", "abc", "abcdefgh"}) {
      char expected[100];
      snprintf(expected, sizeof expected, f, v);
      EXPECT_EQ(formatWith(f, {ExtValue(v)}), expected) << f << " with " << v;
    }
}

}  // namespace
