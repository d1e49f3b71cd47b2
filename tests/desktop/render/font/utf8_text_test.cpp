// tests/desktop/render/font/utf8_text_test.cpp - clusters and the byte and character counts of UTF-8 text.
#include "desktop/render/font/utf8_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The clusters of a text: code points, or -2 with the sequence's bytes.
struct Cluster {
  int32_t code;
  std::string bytes;  // of the sequence
  bool operator==(const Cluster&) const = default;
};

// nextCluster moves p past what it read, so the loop ends at the terminating zero. seq is read
// only after CLUSTER_SEQUENCE; for a single code point the bytes stay empty.
std::vector<Cluster> clusters(const std::string& text) {
  std::vector<Cluster> out;
  const char* p = text.c_str();
  char seq[CLUSTER_BUFFER];
  while (*p) {
    const int32_t code = nextCluster(p, seq);
    out.push_back({code, code == CLUSTER_SEQUENCE ? std::string(seq) : std::string()});
  }
  return out;
}

// Macros, not constants, so that neighbouring literals join into one string at compile time. The
// joiner takes 3 bytes and the others 4.
#define RI_D "\xF0\x9F\x87\xA9"
#define RI_E "\xF0\x9F\x87\xAA"
#define RI_F "\xF0\x9F\x87\xAB"
#define MAN "\xF0\x9F\x91\xA8"
#define GIRL "\xF0\x9F\x91\xA7"
#define ZWJ "\xE2\x80\x8D"
#define SKIN "\xF0\x9F\x8F\xBB"

// A combining accent (U+0301) stays a cluster of its own, while the variation selector U+FE0F
// joins the character before it. Regional indicators pair off from the left, so the third of three
// stands alone as 0x1F1EB. "\xC3" "A" is written in two pieces because a hex escape would
// otherwise take the A as another digit.
TEST(Utf8Text, Clusters) {
  const struct {
    const char* text;
    std::vector<Cluster> expected;
  } cases[] = {
      {"e\xCC\x81", {{'e', ""}, {0x301, ""}}},
      {"e\xEF\xB8\x8F", {{-2, "e\xEF\xB8\x8F"}}},
      {RI_D RI_E, {{-2, RI_D RI_E}}},
      {RI_D RI_E RI_F, {{-2, RI_D RI_E}, {0x1F1EB, ""}}},
      {"a" RI_D RI_E, {{'a', ""}, {-2, RI_D RI_E}}},
      {MAN ZWJ GIRL, {{-2, MAN ZWJ GIRL}}},
      {MAN SKIN ZWJ GIRL "x", {{-2, MAN SKIN ZWJ GIRL}, {'x', ""}}},
      {"ab", {{'a', ""}, {'b', ""}}},
      // A joiner joins no control character: the line feed stays its own.
      {MAN ZWJ "\n" "x", {{-2, MAN ZWJ}, {'\n', ""}, {'x', ""}}},
      // A lead byte without its continuation: U+FFFD, and only the lead goes.
      {"\xC3" "A", {{0xFFFD, ""}, {'A', ""}}},
      {"\xE2\x82", {{0xFFFD, ""}, {0xFFFD, ""}}},
      {"\xFF", {{0xFFFD, ""}}},
      {"\xC0\xAF", {{0xFFFD, ""}, {0xFFFD, ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(clusters(c.text), c.expected) << c.text;
}

TEST(Utf8Text, LongSequenceKeepsItsFirstCharacter) {
  const std::string family = MAN ZWJ GIRL ZWJ MAN ZWJ GIRL ZWJ MAN;  // 5 x 4 + 4 x 3 = 32 bytes
  const char* p = family.c_str();
  char seq[CLUSTER_BUFFER];
  EXPECT_EQ(nextCluster(p, seq), CLUSTER_SEQUENCE);
  // The whole sequence is consumed even though seq keeps only its first character, so the rest
  // does not come back as further clusters.
  EXPECT_EQ(*p, 0);
  EXPECT_STREQ(seq, MAN);
}

TEST(Utf8Text, CutLengthNeverEndsInsideACharacter) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC" MAN;  // 1 + 2 + 3 + 4 bytes
  // Indexed by the number of bytes allowed. Characters end at 1, 3, 6 and 10, so a limit of 5
  // falls inside the three-byte one and goes back to 3.
  const int expected[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10};
  for (int bytes = 0; bytes <= 10; bytes++) EXPECT_EQ(utf8CutLength(text.c_str(), bytes), expected[bytes]) << bytes;
}

TEST(Utf8Text, Counts) {
  // Five clusters: a, the flag, e, the accent and the man. The flag is two code points, which
  // makes 6, and the bytes are 1 + 8 + 1 + 2 + 4 = 16.
  const std::string text = "a" RI_D RI_E "e\xCC\x81" MAN;
  EXPECT_EQ(clusterCount(text.c_str()), 5);
  EXPECT_EQ(utf8Length(text.c_str(), static_cast<int>(text.size())), 5);
  EXPECT_EQ(utf8Length(text.c_str(), 0), 0);
  EXPECT_EQ(utf8Length(text.c_str(), 1), 1);
  // The letter and the flag take 1 + 8 bytes.
  EXPECT_EQ(skipClusters(text.c_str(), 2), 9);
  // A count beyond the end stops at the end of the text.
  EXPECT_EQ(skipClusters(text.c_str(), 99), static_cast<int>(text.size()));
  EXPECT_EQ(codePointCountZ(text.c_str()), 6);
  EXPECT_EQ(codePointCount(text.c_str(), 9), 3);
  // Code points split the flag: the letter and one indicator take 1 + 4 bytes.
  EXPECT_EQ(codePointsByteLength(text.c_str(), 2), 5);
  EXPECT_EQ(codePointsByteLength(text.c_str(), 99), static_cast<int>(text.size()));
}

// The negative cases mark gaps and borders: 0x1F700 lies between two accepted values, and 0x1F400
// directly follows the last skin tone, 0x1F3FF. 0xC3 is a lead byte and 0xA9 a continuation byte.
TEST(Utf8Text, CharacterClasses) {
  EXPECT_TRUE(isColourGlyph(0x1F600));
  EXPECT_TRUE(isColourGlyph(0x2600));
  EXPECT_TRUE(isColourGlyph(0x1F900));
  EXPECT_FALSE(isColourGlyph('A'));
  EXPECT_FALSE(isColourGlyph(0x1F700));
  EXPECT_TRUE(isEmojiModifier(0xFE0F));
  EXPECT_TRUE(isEmojiModifier(0x1F3FF));
  EXPECT_FALSE(isEmojiModifier(0x1F400));
  EXPECT_TRUE(isCharStart('a'));
  EXPECT_TRUE(isCharStart(0xC3));
  EXPECT_FALSE(isCharStart(0xA9));
  EXPECT_TRUE(isAsciiOrContinuation(0xA9));
  EXPECT_FALSE(isAsciiOrContinuation(0xC3));
}

}  // namespace
