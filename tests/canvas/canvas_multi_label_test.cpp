// tests/canvas/canvas_multi_label_test.cpp - CanvasMultiLabel: which lines fit, where they go, and the line list model.
#include "canvas/canvas_multi_label.h"

#include "canvas/multibuf_list_model.h"
#include "tests/canvas/label_calls.h"
#include "tests/canvas/recording_drawing.h"
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Lines "L0", "L1", ... of a 40 by 100 label, 10 pixels a line.
struct LinesLabel : ::testing::Test {
  // Declared in order of dependence: the label points at the model and the recorder at the label,
  // so each goes before what it uses.
  MultibufListModel model;
  CanvasMultiLabel label{&model};
  RecordingDrawing recorder{&label};

  void fill(int n) {
    // The line feed is needed because the model counts only completed lines.
    for (int i = 0; i < n; i++) model.append(("L" + std::to_string(i) + "\n").c_str());
  }
  std::vector<DrawnLine> draw() {
    label.resize(40, 100);
    label.draw();
    return drawnLines(recorder.take());
  }
};

Texts range(int from, int to) {
  Texts texts;
  for (int i = from; i <= to; i++) texts.push_back("L" + std::to_string(i));
  return texts;
}

TEST_F(LinesLabel, TooManyLinesShowTheMiddleOrTheLastOnes) {
  struct Case {
    int verticalAlign, from, to;
  };
  // Ten of the 15 lines fit, so five are left out. Alignment 0 skips 5 / 2 = 2 at the top, 1 skips
  // all five there, and -1 skips none and loses the last five.
  const Case cases[] = {{0, 2, 11}, {1, 5, 14}, {-1, 0, 9}};
  fill(15);
  for (const Case& c : cases) {
    label.verticalAlign = c.verticalAlign;
    std::vector<DrawnLine> lines = draw();
    Texts texts;
    for (const DrawnLine& line : lines) texts.push_back(line.text);
    EXPECT_EQ(texts, range(c.from, c.to)) << c.verticalAlign;
    EXPECT_EQ(lines.front().y, 0);
  }
}

TEST_F(LinesLabel, FewLinesSitAtTheBottomOrInTheMiddle) {
  struct Case {
    int verticalAlign, firstY;
  };
  // Three lines take 30 of the 100 pixels. The remaining 70 go above them for alignment 1, half of
  // it, 35, for 0, and nothing for 2.
  const Case cases[] = {{1, 70}, {0, 35}, {2, 0}};
  fill(3);
  for (const Case& c : cases) {
    label.verticalAlign = c.verticalAlign;
    std::vector<DrawnLine> lines = draw();
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; i++) EXPECT_EQ(lines[i].y, c.firstY + 10 * i) << c.verticalAlign;
  }
}

TEST_F(LinesLabel, HorizontalAnchorAndTextColour) {
  struct Case {
    int horizontalAlign, x;
  };
  const Case cases[] = {{0, 20 - 4}, {1, 40 - 8}, {-1, 0}};  // "L0" is 8 pixels wide
  fill(1);
  label.red = 1, label.green = 2, label.blue = 3;
  for (const Case& c : cases) {
    label.horizontalAlign = c.horizontalAlign;
    label.resize(40, 100);
    label.draw();
    const std::vector<std::string> calls = recorder.take();
    // The colour has to reach the back-end before the text it applies to.
    EXPECT_EQ(calls.front(), "setColor 1 2 3");
    EXPECT_EQ(drawnLines(calls).at(0).x, c.x) << c.horizontalAlign;
  }
}

TEST_F(LinesLabel, FirstLineScrollsAndVisibleCountFollowsTheHeight) {
  fill(15);
  label.verticalAlign = 2;
  label.firstLine = 8;
  std::vector<DrawnLine> lines = draw();
  EXPECT_EQ(lines.front().text, "L8");
  EXPECT_EQ(lines.back().text, "L14");
  EXPECT_EQ(label.visibleLineCount(), 10);
  // A height of zero counts as one pixel a line, so 100 pixels hold 100 lines.
  recorder.lineHeight = 0;  // a back-end without a font must not divide by zero
  EXPECT_EQ(label.visibleLineCount(), 100);
  CanvasMultiLabel unlinked(&model);
  EXPECT_EQ(unlinked.width, 0);
  unlinked.resize(5, 33);
  EXPECT_EQ(unlinked.visibleLineCount(), 33) << "the height itself without a back-end";
}

TEST(MultibufListModel, CompleteLinesThroughOneRecord) {
  MultibufListModel model;
  // The last piece has no line feed yet, so it is not counted and index 2 gives null below.
  model.append("one\r\ntwo\npartial");
  ASSERT_EQ(model.count(), 2);
  const ListModelLine* line = model.get(0);
  EXPECT_EQ(std::string(line->text, line->length), "one") << "the carriage return is not kept";
  EXPECT_EQ(model.get(1), line) << "one record is shared";
  EXPECT_EQ(std::string(line->text, line->length), "two");
  EXPECT_EQ(model.get(2), nullptr);
}

}  // namespace
