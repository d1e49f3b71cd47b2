// tests/viewer/widgets/canvas_checkbox_test.cpp - a check box toggles once per click, before its callbacks, and draws its tick only when ticked.
#include "viewer/widgets/canvas_checkbox.h"

#include "tests/viewer/widgets/recorded_root.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// Puts a 60 × 10 check box on a recording root and works it as a mouse would, through press, move
// and release sent to the root. A callback notes the tick at the moment it is called, which shows
// whether the toggle came first. Drawing is judged by the recorded canvas calls. GoogleTest builds
// a new fixture for each test, so the box starts unticked and the notes empty.
struct OneCheckbox : ::testing::Test, RecordedRoot {
  OneCheckbox() {
    box.setSize(60, 10);
    root.add(&box);
  }
  static void noteTicked(void* self, intptr_t) {
    auto* t = static_cast<OneCheckbox*>(self);
    t->seen.push_back(t->box.ticked);
  }
  void click(int releaseX) {
    root.mouseDown(5, 5, 1);
    root.mouseMove(releaseX, 5, 1);
    root.mouseUp(releaseX, 5, 1);
  }
  CanvasCheckbox box{"ab"};
  std::vector<bool> seen;
};

TEST_F(OneCheckbox, EachClickTogglesOnceBeforeTheCallbacks) {
  box.onClick.add(new FunctionCallbackNode(noteTicked, this));
  click(5);
  click(5);
  click(5);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(box.ticked);
}

TEST_F(OneCheckbox, ReleasingOutsideKeepsTheState) {
  box.onClick.add(new FunctionCallbackNode(noteTicked, this));
  // The press is on the box, but x = 70 is past its width of 60.
  click(70);
  EXPECT_FALSE(box.ticked);
  EXPECT_TRUE(seen.empty());
}

TEST_F(OneCheckbox, TheTextStartsRightOfTheBoxAndTheTickIsDrawnWhenTicked) {
  // th = 10: a = 11, box side 9, tick from (1, 5) to (3, 9) to (8, 1), then one pixel right.
  auto lines = [&] {
    box.draw();
    const auto calls = recorder.take();
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "moveTo 11 0") != calls.end());
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "fillRect 0 0 9 10") != calls.end());
    // The tick is drawn last, as six calls; taking them from the end leaves the box and text calls
    // out.
    return std::vector<std::string>(calls.end() - 6, calls.end());
  };
  const std::vector<std::string> tick = {"moveTo 1 5", "lineTo 3 9", "lineTo 8 1",
                                         "moveTo 2 5", "lineTo 4 9", "lineTo 9 1"};
  // Unticked, the same six places must hold something else, or the second check would prove
  // nothing.
  EXPECT_NE(lines(), tick);
  box.ticked = true;
  EXPECT_EQ(lines(), tick);
}

}  // namespace
