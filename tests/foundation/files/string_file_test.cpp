// tests/foundation/files/string_file_test.cpp - StringFILE reading, appending and seeking at the edges.
#include "foundation/files/string_file.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

// Checks how StringFILE reads, seeks and writes in a string. Reads and seeks move one position,
// while writes go to the end of the text and leave that position alone. StringFILE works on the
// caller's string itself, and StringFILE2 on its own copy.
TEST(StringFILE, ReadsWholeElementsOnly) {
  std::string text = "0123456789";
  StringFILE f(text);
  char buffer[16] = {};
  // Ten bytes hold two whole elements of 4; a third would need 12, so the position stops at 8.
  EXPECT_EQ(f.Vread(buffer, 4, 3), 2u);
  EXPECT_EQ(std::string(buffer, 8), "01234567");
  EXPECT_EQ(f.Vtell(), 8);
  EXPECT_EQ(f.Vread(buffer, 4, 1), 0u);  // 2 bytes left: not a whole element
  EXPECT_EQ(f.Vtell(), 8);
  EXPECT_EQ(f.Vread(buffer, 0, 5), 0u);
  EXPECT_EQ(f.Vgetc(), '8');
  EXPECT_FALSE(f.Veof());
  EXPECT_EQ(f.Vgetc(), '9');
  // True as soon as the last character is taken, whereas C's feof waits for a read that fails.
  EXPECT_TRUE(f.Veof());
  EXPECT_EQ(f.Vgetc(), -1);
}

TEST(StringFILE, HighByteIsNotTheEndMarker) {
  std::string text = "\xff";
  StringFILE f(text);
  EXPECT_EQ(f.Vgetc(), 255);
  EXPECT_EQ(f.Vgetc(), -1);
}

TEST(StringFILE, SeekClampsAndRejectsUnknownOrigin) {
  std::string text = "0123456789";
  StringFILE f(text);
  const struct {
    long offset;
    int origin;
    int result;
    long pos;
  } steps[] = {
      {-3, SEEK_END, 0, 7},  {5, SEEK_END, 0, 10}, {-20, SEEK_CUR, 0, 0}, {4, SEEK_SET, 0, 4},
      {2, SEEK_CUR, 0, 6},   {0, 7, 22, 6},        {-1, SEEK_SET, 0, 0},  {1L << 62, SEEK_CUR, 0, 10},
  };
  // The steps share one file, so each starts where the last one ended. Offsets beyond either end
  // stop at 0 or 10, and the unknown origin 7 leaves the position at 6.
  for (const auto& s : steps) {
    EXPECT_EQ(f.Vseek(s.offset, s.origin), s.result) << s.offset << " " << s.origin;
    EXPECT_EQ(f.Vtell(), s.pos) << s.offset << " " << s.origin;
  }
}

TEST(StringFILE, GetsReturnsLinesThenNull) {
  std::string text = "first\nsecond";
  StringFILE f(text);
  char buffer[32];
  ASSERT_NE(f.Vgets(buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "first\n");
  ASSERT_NE(f.Vgets(buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "second");
  strcpy(buffer, "untouched");
  EXPECT_EQ(f.Vgets(buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "untouched");
}

TEST(StringFILE, GetsWithSmallBufferReturnsPieces) {
  std::string text = "abcdefg\nh";
  StringFILE f(text);
  char buffer[4];
  std::string pieces;
  while (f.Vgets(buffer, sizeof buffer)) pieces += std::string(buffer) + "|";
  // A buffer of 4 holds three characters and the closing NUL. A newline ends a piece early, as in
  // "g\n".
  EXPECT_EQ(pieces, "abc|def|g\n|h|");
}

TEST(StringFILE, WritesAppendAtTheEndWhateverThePosition) {
  std::string text = "abc";
  StringFILE f(text);
  f.Vseek(1, SEEK_SET);
  EXPECT_EQ(f.Vputs("de"), 0);
  EXPECT_EQ(f.Vputc('f'), 'f');
  EXPECT_EQ(f.Vwrite("gh", 1, 2), 2u);
  EXPECT_EQ(f.printf("%d-%s", 12, "x"), 4);  // bytes appended
  EXPECT_EQ(f.Vtell(), 1);
  EXPECT_EQ(text, "abcdefgh12-x");
  EXPECT_EQ(f.getSize(), 12);
  EXPECT_EQ(f.Vtell(), 1);  // getSize keeps the position
  f.Vrewind();
  std::string back(12, 0);
  EXPECT_EQ(f.Vread(back.data(), 1, 12), 12u);
  EXPECT_EQ(back, text);
  EXPECT_STREQ(f.VgetPath(), "");
  EXPECT_EQ(f.Vflush(), 0);
}

TEST(StringFILE2, OwnsACopyOfItsText) {
  std::string source = "abc";
  StringFILE2 f(source.c_str());
  // Changed after construction: a file still tied to the source would not read back "abcd".
  source = "zzz";
  f.Vputs("d");
  char buffer[8];
  ASSERT_NE(f.Vgets(buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "abcd");
}
