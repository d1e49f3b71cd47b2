// tests/canvas/canvas_drawing_helpers_test.cpp - the drawing helpers: packed colours, outlines, aligned and fitted text, icons.
#include "canvas/canvas_drawing.h"

#include "model/neuro_class.h"
#include "tests/canvas/recording_drawing.h"
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// The drawing is declared before the recorder that links itself to it, so it is complete when the
// link is made. Taking the calls also empties the recorder, which lets one test check several
// steps in turn.
struct Helpers : ::testing::Test {
  CanvasDrawing drawing;
  RecordingDrawing recorder{&drawing};
};

TEST_F(Helpers, PackedColoursHaveRedInTheLowByte) {
  // The low byte 01 is red, 02 green and 03 blue; the top byte 7F is ignored by this call, while
  // the alpha variant passes its top byte on as 128.
  drawing.setColorPacked(0x7F030201);
  drawing.setColorPackedAlpha(int32_t(0x80FFFFFFu));
  EXPECT_EQ(recorder.take(), (Calls{"setColor 1 2 3", "setColorA 255 255 255 128"}));
  int r, g, b, a;
  // As an int32_t this value is negative, so a plain right shift by 24 would give -16 instead of
  // 0xF0.
  CanvasDrawing::unpackColor(int32_t(0xF0A0B0C0u), r, g, b, a);
  EXPECT_EQ(r, 0xC0);
  EXPECT_EQ(g, 0xB0);
  EXPECT_EQ(b, 0xA0);
  EXPECT_EQ(a, 0xF0) << "the top byte without sign";
}

TEST_F(Helpers, ARectangleOutlineCoversItsLastColumnAndRow) {
  // Ten columns from x 1 end at 1 + 10 - 1 = 10, and five rows from y 2 end at 2 + 5 - 1 = 6.
  drawing.drawRect(1, 2, 10, 5);
  EXPECT_EQ(recorder.take(), (Calls{"line 1 2 10 2", "lineTo 10 6", "lineTo 1 6", "lineTo 1 2"}));
}

TEST_F(Helpers, AlignedTextStartsWhereItsWidthPutsIt) {
  struct Case {
    int align, maxWidth;
    const char* wantMove;
  };
  // "abcdefghijklmnopqrst" is 80 pixels wide.
  const Case cases[] = {
      {1, 50, "moveTo 50 5"},  {1, -1, "moveTo 20 5"}, {0, -1, "moveTo 60 5"},
      {0, 100, "moveTo 60 5"}, {2, 50, "moveTo 100 5"}, {0, 0, "moveTo 100 5"},
  };
  // The width that counts is the smaller of 80 and maxWidth, with -1 for no limit. Alignment 1
  // subtracts all of it from 100, 0 subtracts half and 2 nothing: 1 with limit 50 starts at 50, 0
  // without a limit at 60. The limit itself is handed on to drawText unchanged.
  for (const Case& c : cases) {
    drawing.drawTextAligned(100, 5, c.align, "abcdefghijklmnopqrst", -1, c.maxWidth);
    EXPECT_EQ(recorder.take(), (Calls{c.wantMove, "drawText abcdefghijklmnopqrst " + std::to_string(c.maxWidth)}))
        << c.align << " " << c.maxWidth;
  }
}

TEST_F(Helpers, TheCharacterThatFillsTheWidthIsCounted) {
  struct Case {
    int width;
    const char* text;
    int len, want;
  };
  // The wanted counts are bytes, at 4 pixels a byte: for width 10, "abc" is the first piece to
  // reach it with 12 pixels, so 3. The literals are split before "b" because it would otherwise be
  // read as another hex digit of the escape.
  const Case cases[] = {
      {10, "abcd", -1, 3}, {8, "abcd", -1, 2}, {100, "abcd", -1, 4}, {100, "abcd", 2, 2},
      {0, "abcd", -1, 0},  {10, "abcd", 0, 0}, {1, "abcd", -1, 1},
      // UTF-8 characters are measured and counted whole; broken bytes one by one.
      {8, "a\xC3\xA9" "b", -1, 3}, {4, "\xE2\x82\xAC" "b", -1, 3}, {8, "a\xA9\xA9" "b", -1, 2},
      {8, "a\xC3", -1, 2}, {8, "a\xC3\xA9", 2, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(drawing.countFittingChars(c.width, c.text, c.len), c.want) << c.width << " " << c.len;
}

TEST_F(Helpers, IconsAreScaledIntoTheBox) {
  // Coordinates are percentages of the box: x 50 of width 40 gives 20, plus the left edge 10 makes
  // 30. The number before each stroke is one less than its count of points.
  const int32_t icon[] = {13, 2, 1, 0, 0, 100, 100, 2, 50, 0, 50, 50, 0, 50};
  drawing.drawIcon(icon, 10, 20, 40, 60);
  EXPECT_EQ(recorder.take(), (Calls{"moveTo 10 20", "lineTo 50 80", "moveTo 30 20", "lineTo 30 50", "lineTo 10 50"}));
  drawing.drawIcon(nullptr, 0, 0, 1, 1);
  const int32_t truncated[] = {4, 1, 5, 0, 0};  // promises six points, holds one
  drawing.drawIcon(truncated, 0, 0, 10, 10);
  EXPECT_TRUE(recorder.take().empty());
}

TEST_F(Helpers, NeuronIconsFollowTheClassesKind) {
  // No class still yields an icon, whose corners lie at 25 and 75 percent of the box.
  EXPECT_NE(drawing.drawNeuronIcon(nullptr, 0, 0, 100, 100), nullptr);
  EXPECT_EQ(recorder.take(),
            (Calls{"moveTo 25 25", "lineTo 75 25", "lineTo 75 75", "lineTo 25 75", "lineTo 25 25"}))
      << "a square without a class";
}

TEST(CanvasDrawing, ManhattanDistanceAddsBothAxes) {
  EXPECT_EQ(CanvasDrawing::manhattanDistance({1, 2}, {-3, 7}), 9);
}

TEST(CanvasDrawing, HelpersWithoutABackEndDoNothing) {
  CanvasDrawing drawing;
  drawing.drawRect(0, 0, 5, 5);
  drawing.drawTextAligned(0, 0, 0, "x", -1, -1);
  // Each character measures zero here, so the width of 10 is never reached and the count runs to
  // the end of the text.
  EXPECT_EQ(drawing.countFittingChars(10, "abc", -1), 3) << "nothing measured, every character fits";
  EXPECT_EQ(drawing.hint(1, 1).len(), 0);
}

}  // namespace
