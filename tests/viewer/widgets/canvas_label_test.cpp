// tests/viewer/widgets/canvas_label_test.cpp - label and button sizes, where their text goes, and hidden widgets.
#include "viewer/widgets/canvas_label.h"

#include "tests/viewer/widgets/recorded_root.h"
#include "viewer/widgets/canvas_button.h"
#include "viewer/widgets/canvas_checkbox.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Runs the same size, placement and visibility checks over labels, buttons and check boxes, which
// make() hands out through their common base. Each widget is put on a recording root, then
// measured or drawn, and the recorded calls are compared as text. The expected numbers follow from
// the recorder's text measure of 4 pixels a character and 10 in height.
enum Kind { LABEL, BUTTON, CHECKBOX };

std::unique_ptr<CanvasLabel> make(Kind kind, const char* text) {
  if (kind == BUTTON) return std::make_unique<CanvasButton>(text);
  if (kind == CHECKBOX) return std::make_unique<CanvasCheckbox>(text);
  return std::make_unique<CanvasLabel>(text);
}

struct OnRoot : ::testing::Test, RecordedRoot {};

TEST_F(OnRoot, SizesFollowTheTextAndTheTextHeight) {
  struct Case {
    Kind kind;
    const char* text;
    int minW, minH;
  };
  // A label takes its text plus 2: "abc" is 12 + 2 = 14. Buttons and check boxes add 10 more, so
  // "abcd" in a check box needs 16 + 2 + 10 = 28.
  const Case cases[] = {
      {LABEL, "", 2, 10},    {LABEL, "abc", 14, 10},    {BUTTON, "", 12, 10},
      {BUTTON, "abc", 24, 10}, {CHECKBOX, "", 12, 10}, {CHECKBOX, "abcd", 28, 10},
  };
  for (const Case& c : cases) {
    auto w = make(c.kind, c.text);
    root.add(w.get());
    const LayoutSize mn = w->getMinSize(), mx = w->getMaxSize();
    EXPECT_EQ(mn.width, c.minW) << c.kind << " '" << c.text << "'";
    EXPECT_EQ(mn.height, c.minH) << c.kind << " '" << c.text << "'";
    EXPECT_EQ(mx.width, 9999);
    EXPECT_EQ(mx.height, 10);
  }
}

// Centred text starts at (40 - 8) / 2 = 16 and (20 - 10) / 2 = 5; right-aligned text ends 1 pixel
// short, 40 - 8 - 1 = 31. An unknown value such as 7 counts as left. A button insets its
// left-aligned text by 5 more, but not the right-aligned.
TEST_F(OnRoot, TextIsPlacedByItsAlignment) {
  struct Case {
    Kind kind;
    int horizontal, vertical;
    const char* moveTo;
  };
  // A 40 × 20 widget at (0, 0) with the 8-pixel text "ab".
  const Case cases[] = {
      {LABEL, -1, -1, "moveTo 1 0"},   {LABEL, 0, 0, "moveTo 16 5"},   {LABEL, 1, 1, "moveTo 31 10"},
      {LABEL, 7, 0, "moveTo 1 5"},     {BUTTON, -1, -1, "moveTo 6 0"}, {BUTTON, 0, 0, "moveTo 16 5"},
      {BUTTON, 1, -1, "moveTo 31 0"},
  };
  for (const Case& c : cases) {
    auto w = make(c.kind, "ab");
    w->setSize(40, 20);
    w->horizontalAlign = c.horizontal;
    w->verticalAlign = c.vertical;
    root.add(w.get());
    // Empties the recorder, so that the calls taken next come from this draw alone.
    recorder.take();
    w->draw();
    const auto calls = recorder.take();
    ASSERT_GE(calls.size(), 2u);
    // Counted from the end, because a button draws its bevel before the text.
    EXPECT_EQ(calls[calls.size() - 2], c.moveTo) << c.kind << " " << c.horizontal << " " << c.vertical;
    EXPECT_EQ(calls.back(), "drawText ab -1");
  }
}

TEST_F(OnRoot, ALabelDrawsOnlyItsTextEvenWithABackground) {
  CanvasLabel label("ab");
  label.backgroundAlpha = 255;
  label.textColor[0] = 9;
  root.add(&label);
  label.draw();
  // The opaque background leaves no fillRect. No size was set: 46 and 45 centre the 8 × 10 text in
  // 100 × 100.
  EXPECT_EQ(recorder.take(), (std::vector<std::string>{"setColor 9 0 0", "moveTo 46 45", "drawText ab -1"}));
}

TEST_F(OnRoot, AHiddenWidgetDrawsNothingTakesNoPressAndKeepsItsSize) {
  for (Kind kind : {LABEL, BUTTON, CHECKBOX}) {
    auto w = make(kind, "abc");
    root.add(w.get());
    // Measured while visible, to compare with after hiding: a hidden widget still takes up its
    // room.
    const LayoutSize shown = w->getMinSize();
    w->visible = false;
    recorder.take();
    w->draw();
    EXPECT_TRUE(recorder.take().empty()) << kind;
    EXPECT_EQ(w->mouseDown(1, 1, 1), 0) << kind;
    EXPECT_EQ(w->getMinSize().width, shown.width) << kind;
    EXPECT_EQ(w->getMinSize().height, shown.height) << kind;
  }
}

TEST_F(OnRoot, AParentResizeLeavesTheWidgetWhereItIs) {
  CanvasLabel label("ab");
  label.x = 300;
  label.setSize(90, 20);
  root.add(&label);
  // The root is now narrower than the label's x of 300, yet the label is neither moved nor shrunk.
  root.setSize(50, 50);
  EXPECT_EQ(label.x, 300);
  EXPECT_EQ(label.width, 90);
}

}  // namespace
