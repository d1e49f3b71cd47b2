// tests/viewer/widgets/canvas_button_test.cpp - a button's bevel, and which press, drag and release make a click.
#include "viewer/widgets/canvas_button.h"

#include "tests/viewer/widgets/recorded_root.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 40 × 20 button at (10, 10).
struct OneButton : ::testing::Test, RecordedRoot {
  OneButton() {
    // The button covers x 10 to 49 and y 10 to 29 of the root; the tests rely on these numbers.
    button.x = button.y = 10;
    button.setSize(40, 20);
    root.add(&button);
    button.onClick.add(clicks.node());
  }
  CanvasButton button{"ab"};
  CallLog clicks;
};

TEST_F(OneButton, OnlyTheLeftButtonIsTaken) {
  struct Case {
    int32_t buttons, taken;
  };
  // The argument is a bit mask with the left button as bit 1, so 3, left and another together, is
  // taken, while 2 and 4 are not.
  const Case cases[] = {{1, 1}, {2, 0}, {4, 0}, {3, 1}, {0, 0}};
  for (const Case& c : cases) {
    // No release follows the press, so the state of the case before has to be cleared by hand.
    button.pressed = false;
    EXPECT_EQ(button.mouseDown(5, 5, c.buttons), c.taken) << c.buttons;
    EXPECT_EQ(button.pressed, c.taken != 0) << c.buttons;
  }
}

TEST_F(OneButton, ReleaseFiresOnlyWhenThePointerIsStillOver) {
  struct Case {
    std::vector<std::pair<int, int>> moves;  // in the button's coordinates
    int clicks;
    const char* note;
  };
  // The right edge is exclusive: in a width of 40, x = 39 is still over the button and 40 is not.
  const Case cases[] = {
      {{}, 1, "press and release"},
      {{{45, 5}}, 0, "dragged out to the right"},
      {{{5, -1}}, 0, "dragged out above"},
      {{{40, 5}}, 0, "onto the right edge"},
      {{{45, 5}, {39, 19}}, 1, "out and back in"},
  };
  for (const Case& c : cases) {
    clicks.arguments.clear();
    ASSERT_EQ(root.mouseDown(15, 15, 1), 1);
    // Follows the pointer, so that the release comes where the last move ended.
    std::pair<int, int> at{5, 5};
    for (const auto& m : c.moves) {
      root.mouseMove(10 + m.first, 10 + m.second, 1);
      at = m;
    }
    root.mouseUp(10 + at.first, 10 + at.second, 1);
    EXPECT_EQ(int(clicks.arguments.size()), c.clicks) << c.note;
    EXPECT_FALSE(button.pressed) << c.note;
  }
  // The log is cleared for each case, so back() needs the last case to be one that clicks.
  EXPECT_EQ(clicks.arguments.back(), reinterpret_cast<intptr_t>(&button));
}

TEST_F(OneButton, PressAndReleaseAskForARedraw) {
  root.draw();  // the button shown, as before any click
  root.mouseDown(15, 15, 1);
  EXPECT_EQ(recorder.refreshes, 1);
  root.mouseUp(15, 15, 1);
  EXPECT_EQ(recorder.refreshes, 2);
}

TEST_F(OneButton, TheBevelIsRaisedAndSunkenWhilePressed) {
  const std::vector<std::string> raised = {
      "setColorA 200 200 200 200", "fillRect 10 10 40 20", "setColor 255 255 255", "moveTo 49 10",
      "lineTo 10 10",             "lineTo 10 29",         "setColor 0 0 0",       "lineTo 49 29",
      "lineTo 49 10"};
  button.draw();
  auto calls = recorder.take();
  // Drops what is drawn after the bevel. Were there fewer calls, the padding with empty strings
  // would fail the comparison.
  calls.resize(raised.size());
  EXPECT_EQ(calls, raised);
  button.pressed = true;
  button.draw();
  calls = recorder.take();
  // Entries 2 and 6 are the two edge colours: pressing swaps white and black while the lines stay.
  EXPECT_EQ(calls[2], "setColor 0 0 0");
  EXPECT_EQ(calls[6], "setColor 255 255 255");
}

}  // namespace
