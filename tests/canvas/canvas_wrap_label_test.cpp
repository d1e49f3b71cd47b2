// tests/canvas/canvas_wrap_label_test.cpp - the wrapping labels: break points, incremental rewraps, line limits and the message window.
#include "canvas/canvas_wrap_label.h"

#include "canvas/canvas_list_wrap_label.h"
#include "canvas/canvas_messages.h"
#include "canvas/canvas_string_wrap_label.h"
#include "tests/canvas/label_calls.h"
#include "tests/canvas/recording_drawing.h"
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Reads the wrapped lines straight from the label without drawing. A line's data may be null, from
// which a std::string must not be built, so an empty literal stands in for it.
Texts displayed(const CanvasWrapLabel& label) {
  Texts texts;
  const LineQueue& lines = label.lines();
  for (int i = 0; i < lines.lineCount(); i++)
    texts.push_back(std::string(lines.line(i)->data ? lines.line(i)->data : "", lines.line(i)->used));
  return texts;
}

// 30 characters of 4 pixels fit a line; 10 lines of 10 pixels fit the height.
template <class Label>
struct Fits30 : ::testing::Test {
  Label label;
  RecordingDrawing recorder{&label};
  void SetUp() override { label.resize(120, 100); }
  Texts draw() {
    label.draw();
    return drawnTexts(recorder.take());
  }
};
using StringLabel = Fits30<CanvasStringWrapLabel>;
using ListLabel = Fits30<CanvasListWrapLabel>;
using Messages = Fits30<CanvasMessages>;

TEST_F(StringLabel, BreakPoints) {
  struct Case {
    std::string text;
    int want;
    const char* note;
  };
  // With 30 characters to a line, the search for a space covers the last 19 of them, positions 11
  // to 29. The space at 24 is found and the cut comes after it, at 25. The one at 5 is out of
  // reach, so the cut falls back to 30 - 19 = 11.
  const Case cases[] = {
      {std::string(60, 'w'), 11, "a long word is cut 19 characters early"},
      {std::string(24, 'a') + " " + std::string(20, 'b'), 25, "after the space among the last 19"},
      {std::string(5, 'a') + " " + std::string(40, 'b'), 11, "a space further back is not searched"},
      {std::string(30, 'a'), 30, "the whole text fits"},
      {std::string(30, 'a') + "b", 11, "one character too many"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(label.breakPoint(c.text.c_str(), int(c.text.size())), c.want) << c.note;
  label.resize(60, 100);  // 15 characters: short lines are cut where the width ends
  EXPECT_EQ(label.breakPoint("aaaa aaaa aaaa aaaa", 19), 15);
}

TEST_F(StringLabel, ALongWordIsCutIntoPiecesUntilTheRestFits) {
  label.setText(SString(std::string(60, 'w').c_str()));
  // Three cuts of 11 leave 60 - 33 = 27 characters, which fit and are not cut again.
  EXPECT_EQ(draw(), (Texts{std::string(11, 'w'), std::string(11, 'w'), std::string(11, 'w'), std::string(27, 'w')}));
}

TEST_F(StringLabel, TextIsWrappedIncrementallyUntilTheSizeChanges) {
  // The first line has 24 + 1 + 10 = 35 characters, five too many, so it breaks after its space.
  const std::string first = std::string(24, 'a') + " " + std::string(10, 'b') + "\r\nend";
  label.setText(SString(first.c_str()));
  EXPECT_EQ(draw(), (Texts{std::string(24, 'a') + " ", std::string(10, 'b'), "end"}))
      << "the carriage return before the line feed is not kept";
  EXPECT_EQ(recorder.refreshes, 1);
  // The line "end" was already finished by the earlier wrap, so the leading line feed closes an
  // empty line of its own. Wrapping the whole text again after the resize joins the two, and the
  // empty line disappears.
  label.addText(SString("\nmore"));
  EXPECT_EQ(draw(), (Texts{std::string(24, 'a') + " ", std::string(10, 'b'), "end", "", "more"}))
      << "only the added text is wrapped, onto new lines";
  label.resize(400, 100);
  EXPECT_EQ(draw(), (Texts{std::string(24, 'a') + " " + std::string(10, 'b'), "end", "more"}))
      << "a resize wraps the whole text again";
  label.appendLines("x\ny");
  EXPECT_EQ(displayed(label), (Texts{std::string(24, 'a') + " " + std::string(10, 'b'), "end", "more", "x", "y"}));
  // The 5 is the length of "\nmore": appendLines adds to the displayed lines only, not to the
  // text. So its lines are not part of what a later full wrap starts from.
  EXPECT_EQ(label.text().len(), int(first.size()) + 5);
}

TEST_F(StringLabel, MultiByteCharactersAreNeverSplit) {
  std::string word;
  for (int i = 0; i < 20; i++) word += "\xC3\xA9";  // 20 two-byte characters of 8 pixels
  label.setText(SString(word.c_str()));
  for (const std::string& line : draw()) {
    EXPECT_EQ(line.size() % 2, 0u) << "each line holds whole characters";
    // 0xA9 is the second byte of the character and must not begin a line. The cast is needed
    // because a plain char may be signed and would then never equal 0xA9.
    EXPECT_NE((unsigned char)line[0], 0xA9);
  }
  // The result is in bytes while the fit is measured in whole characters: 120 / 8 = 15 characters,
  // or 30 bytes. As with the 15-character line above, the cut comes where the width ends.
  EXPECT_EQ(label.breakPoint(word.c_str(), int(word.size())), 30);
}

TEST_F(StringLabel, ALabelTooNarrowForOneCharacterCutsAfterEach) {
  // No character fits into one pixel, yet each line must take at least one, or the wrapping would
  // never move forward.
  label.resize(1, 100);
  recorder.charWidth = 8;
  label.setText(SString("ab\xC3\xA9"));
  EXPECT_EQ(draw(), (Texts{"a", "b", "\xC3\xA9"}));
}

TEST_F(ListLabel, LinesAreAddedAndWrappedOnlyOnce) {
  label.addText("first\nsecond");
  EXPECT_EQ(label.source().lineCount(), 2) << "the last piece is a line too";
  EXPECT_EQ(draw(), (Texts{"first", "second"}));
  // This call leaves its last line open, so the next text continues it to "partial". In contrast,
  // addText closes its last piece, which is why "par" did not join "second".
  label.addTextUnlimited("par");
  label.addText(("tial\n" + std::string(40, 'z')).c_str());
  EXPECT_EQ(draw(), (Texts{"first", "second", "partial", std::string(11, 'z'), std::string(29, 'z')}));
  EXPECT_EQ(recorder.refreshes, 3);
  label.clearSource();
  EXPECT_TRUE(draw().empty());
}

TEST_F(ListLabel, MaximumLines) {
  struct Case {
    int maximum, keep;
  };
  // Zero means no limit, a positive number is the limit itself, and -1 keeps as many lines as fit
  // the height: 100 / 10 = 10.
  const Case cases[] = {{0, 14}, {3, 3}, {-1, 10}};
  // With this alignment the display shows the end of the list, so the newest line is visible even
  // when all 14 are kept.
  label.verticalAlign = 1;
  for (const Case& c : cases) {
    label.clearSource();
    label.maximumLines = c.maximum;
    for (int i = 0; i < 14; i++) label.addText(("line " + std::to_string(i)).c_str());
    EXPECT_EQ(label.source().lineCount(), c.keep) << c.maximum;
    Texts texts = draw();
    EXPECT_EQ(texts.back(), "line 13") << c.maximum;
  }
}

TEST_F(ListLabel, DroppedLinesLeaveTheDisplay) {
  label.addText("a\nb\nc");
  EXPECT_EQ(draw(), (Texts{"a", "b", "c"}));
  const int refreshes = recorder.refreshes;
  // Dropping nothing changes nothing and must not cause a refresh.
  label.dropOldest(0);
  EXPECT_EQ(recorder.refreshes, refreshes);
  label.dropOldest(2);
  EXPECT_EQ(recorder.refreshes, refreshes + 1);
  EXPECT_EQ(draw(), (Texts{"c"}));
  // Only one line is left; asking for more than there are just empties the list.
  label.dropOldest(5);
  EXPECT_TRUE(draw().empty());
}

TEST_F(Messages, TheEleventhLineDropsTheOldestAndClearEmpties) {
  for (int i = 0; i < 10; i++) label.addText(("m" + std::to_string(i)).c_str());
  EXPECT_EQ(label.source().lineCount(), 10);
  // No maximum was set by the test, yet the list stays at ten, the number of lines that fit the
  // height. So m0 is gone and m1 is on top.
  label.addText("m10");
  EXPECT_EQ(label.source().lineCount(), 10);
  std::vector<DrawnLine> lines;
  label.draw();
  lines = drawnLines(recorder.take());
  EXPECT_EQ(lines.front().text, "m1");
  EXPECT_EQ(lines.back().text, "m10");
  EXPECT_EQ(lines.front().x, 0) << "left aligned";
  label.clear();
  EXPECT_TRUE(draw().empty());
  // Clearing must leave the label usable: new text starts on a fresh first line.
  label.addText("after");
  EXPECT_EQ(draw(), (Texts{"after"}));
}

TEST_F(Messages, NewestLinesAtTheBottom) {
  label.addText("one\ntwo");
  label.draw();
  std::vector<DrawnLine> lines = drawnLines(recorder.take());
  ASSERT_EQ(lines.size(), 2u);
  // Two lines take 20 of the 100 pixels and sit at the bottom, so the first starts at 80, without
  // the test setting an alignment.
  EXPECT_EQ(lines[0].y, 80);
  EXPECT_EQ(lines[1].y, 90);
}

}  // namespace
