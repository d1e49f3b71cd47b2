// tests/foundation/text/frame_name_pattern_test.cpp - file names from a pattern with one integer conversion, refusing or keeping other '%' sequences.
#include "foundation/text/frame_name_pattern.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each row is checked twice: first the literal against snprintf, so the table cannot drift from
// printf, then formatFrameName under both modes. No row holds a sequence outside the supported
// ones, so REFUSE and KEEP must give the same name.
TEST(FrameNamePattern, OneConversionIsFormattedAsPrintfWould) {
  const struct {
    const char* pattern;
    int32_t value;
    const char* name;
  } cases[] = {
      {"scene_%04d.jpg", 7, "scene_0007.jpg"},
      {"image%03d.jpg", 1234, "image1234.jpg"},
      {"%d", -5, "-5"},
      {"%05d", -5, "-0005"},
      {"%-4d|", 42, "42  |"},
      {"%+.3d", 42, "+042"},
      {"% d", 42, " 42"},
      {"%.0d", 0, ""},
      {"f%i", 42, "f42"},
      {"100%%_%3d", 42, "100%_ 42"},
      {"plain.ppm", 42, "plain.ppm"},
  };
  for (const auto& c : cases) {
    char expected[64];
    if (std::string(c.pattern).find('%') != std::string::npos)
      std::snprintf(expected, sizeof expected, c.pattern, c.value);
    else
      std::snprintf(expected, sizeof expected, "%s", c.pattern);
    EXPECT_STREQ(c.name, expected) << "the table itself follows printf: " << c.pattern;
    for (OtherPercent others : {OtherPercent::REFUSE, OtherPercent::KEEP}) {
      // Starting from a non-empty text shows that success replaces the name instead of appending
      // to it.
      std::string name = "unchanged";
      EXPECT_TRUE(formatFrameName(c.pattern, c.value, others, name)) << c.pattern;
      EXPECT_EQ(name, c.name) << c.pattern;
    }
  }
}

// A kept sequence does not use up the value: "%n%d" gives "%n42". Only the first integer
// conversion is formatted, and "%%" still becomes '%' when something else is kept, so the 'd' in
// "%%d%s" is plain text.
TEST(FrameNamePattern, OtherSequencesAreRefusedOrKeptAsWritten) {
  const struct {
    const char* pattern;
    const char* kept;
  } cases[] = {
      {"%s.ppm", "%s.ppm"},
      {"%n%d", "%n42"},
      {"%d_%d", "42_%d"},
      {"%x", "%x"},
      {"%4.1f", "%4.1f"},
      {"%ld", "%ld"},
      {"end%", "end%"},
      {"%9999999d", "%9999999d"},
      {"%%d%s", "%d%s"},
  };
  for (const auto& c : cases) {
    std::string name = "unchanged";
    // REFUSE runs first because a refusal must leave name untouched; KEEP then overwrites the same
    // string.
    EXPECT_FALSE(formatFrameName(c.pattern, 42, OtherPercent::REFUSE, name)) << c.pattern;
    EXPECT_EQ(name, "unchanged") << c.pattern;
    EXPECT_TRUE(formatFrameName(c.pattern, 42, OtherPercent::KEEP, name)) << c.pattern;
    EXPECT_EQ(name, c.kept) << c.pattern;
  }
}

}  // namespace
