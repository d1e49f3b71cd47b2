// tests/viewer/widgets/canvas_slider_test.cpp - the slider's relative drag, its limits, its notifications, its ticks and thumbs.
#include "viewer/widgets/canvas_slider.h"

#include "tests/viewer/widgets/recorded_root.h"
#include "viewer/widgets/canvas_slider_for_checkpoints.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 100 × 10 slider at the root's corner: a 10-pixel thumb on a 90-pixel track.
template <class Slider>
struct SliderAtCorner : ::testing::Test, RecordedRoot {
  // RecordedRoot is a base, so root exists before slider and changes are constructed and still
  // exists when they are destroyed.
  SliderAtCorner() {
    slider.setSize(100, 10);
    root.add(&slider);
    slider.onChange.add(changes.node());
  }
  // The x of every line drawn from the quarter height down, in order.
  std::vector<int> tickXs() {
    // take() hands over the calls recorded so far and leaves the recorder empty, so each call of
    // tickXs() sees just the drawing since the previous take. The quarter height of 10 pixels is
    // 2, which leaves out the track line at y 5. A "lineTo" call fails the scan after "line",
    // because "To" is no number.
    std::vector<int> xs;
    for (const std::string& call : recorder.take()) {
      int x1, y1, x2, y2;
      if (std::sscanf(call.c_str(), "line %d %d %d %d", &x1, &y1, &x2, &y2) == 4 && y1 == 2) xs.push_back(x1);
    }
    return xs;
  }
  Slider slider;
  CallLog changes;
};
using OneSlider = SliderAtCorner<CanvasSlider>;
using CheckpointSlider = SliderAtCorner<CanvasSliderForCheckpoints>;

TEST_F(OneSlider, DragIsRelativeAndHeldAtBothEnds) {
  slider.setRange(0, 1, 0.5f);
  ASSERT_EQ(slider.mouseDown(50, 5, 1), 1);
  EXPECT_EQ(slider.getValue(), 0.5f) << "a press does not jump";
  struct Step {
    int x;
    float value;
  };
  // Every x is measured from the press at 50, not from the previous move. 59 is 9 pixels on, 9 /
  // 90 = 0.1, so 0.6. After the overshoot to 500 and -400, 41 still gives 0.5 - 0.1 = 0.4, so
  // movement beyond an end is not carried over.
  const Step steps[] = {{59, 0.6f}, {500, 1.0f}, {-400, 0.0f}, {41, 0.4f}, {50, 0.5f}};
  for (const Step& s : steps) {
    slider.mouseMove(s.x, 5, 1);
    EXPECT_NEAR(slider.getValue(), s.value, 1e-6) << s.x;
  }
  // Each of the five moves ends on a value different from the one before it, so each counts as one
  // notification.
  EXPECT_EQ(changes.arguments.size(), std::size(steps));
  EXPECT_EQ(changes.arguments.back(), reinterpret_cast<intptr_t>(&slider));
  slider.mouseUp(50, 5, 1);
  slider.mouseMove(90, 5, 1);
  EXPECT_EQ(slider.getValue(), 0.5f) << "no drag after the release";
}

TEST_F(OneSlider, OnlyChangesNotify) {
  slider.mouseDown(0, 5, 1);
  slider.mouseMove(0, 5, 1);
  slider.mouseMove(-30, 5, 1);
  EXPECT_TRUE(changes.arguments.empty()) << "held at the minimum";
  slider.mouseMove(200, 5, 1);
  slider.mouseMove(300, 5, 1);
  EXPECT_EQ(changes.arguments.size(), 1u) << "held at the maximum";
  // The value drops from the maximum to 0.25 here, yet the count must stay at 1: only the user's
  // drag reports, not the program's own setting.
  slider.setRange(0, 1, 0.25f);
  EXPECT_EQ(changes.arguments.size(), 1u) << "setRange does not notify";
}

TEST_F(OneSlider, TakesOnlyVisibleLeftPresses) {
  struct Case {
    bool visible;
    int32_t buttons, taken;
  };
  // The buttons form a bit mask: 3 is the left button held with another one and is still taken,
  // while 2 lacks the left bit.
  const Case cases[] = {{true, 1, 1}, {true, 2, 0}, {true, 3, 1}, {false, 1, 0}};
  for (const Case& c : cases) {
    slider.visible = c.visible;
    EXPECT_EQ(slider.mouseDown(5, 5, c.buttons), c.taken) << c.visible << " " << c.buttons;
    // The release ends a drag that the case may have begun, so that the next case starts without
    // one.
    slider.mouseUp(5, 5, c.buttons);
  }
}

TEST_F(OneSlider, ThumbOnlyModeTakesPressesOnTheThumbAlone) {
  slider.mode = CanvasSlider::THUMB_ONLY;
  slider.setRange(0, 1, 0.5f);  // the thumb covers 45 .. 55
  struct Case {
    int x;
    int32_t taken;
  };
  // Both ends count as the thumb: with its left edge at 45 and a width of 10, x = 55 is still
  // taken and 56 is not.
  const Case cases[] = {{44, 0}, {45, 1}, {55, 1}, {56, 0}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(slider.mouseDown(c.x, 5, 1), c.taken) << c.x;
    slider.mouseUp(c.x, 5, 1);
  }
  EXPECT_EQ(root.mouseDown(20, 5, 1), 0) << "a press beside the thumb goes on to what lies under it";
}

TEST_F(OneSlider, RangeChangeDuringADragKeepsTheThumbInPlace) {
  slider.setRange(0, 1, 0.5f);
  slider.mouseDown(50, 5, 1);
  // 1.5 of 0 .. 3 is the same half way as 0.5 of 0 .. 1, so the thumb stays at 45. The drag has to
  // take over the new value and scale: 1.5 + 30 / 90 * 3 = 2.5. With the old starting value it
  // would end at 1.5.
  slider.setRange(0, 3, 1.5f);
  slider.mouseMove(80, 5, 1);  // 30 pixels are a third of the track: one unit now
  EXPECT_NEAR(slider.getValue(), 2.5f, 1e-6);
}

TEST_F(OneSlider, WithoutATrackNothingMovesAndNoThumbIsDrawn) {
  // The thumb is as wide as the slider is high, so a width of 10 leaves a track of 0 pixels, and a
  // drag has no length to divide by.
  slider.setSize(10, 10);
  slider.setRange(0, 1, 0.5f);
  recorder.take();
  slider.draw();
  // This colour is the thumb's face, the first call of the raised thumb's list further down.
  EXPECT_FALSE(recorder.saw("setColorA 170 170 170 255"));
  slider.mouseDown(5, 5, 1);
  slider.mouseMove(50, 5, 1);
  EXPECT_EQ(slider.getValue(), 0.5f);
  EXPECT_TRUE(changes.arguments.empty());
}

TEST_F(OneSlider, EmptyRangeKeepsTheThumbAtTheStart) {
  // The value 5 is held to the range, whose two ends are both 2. Ticks, thumb position and drag
  // all scale by maximum - minimum, which is 0 here.
  slider.setRange(2, 2, 5);
  EXPECT_EQ(slider.getValue(), 2.0f);
  slider.mode = CanvasSlider::TICKS;
  recorder.take();
  slider.draw();
  // The face lies one pixel inside the thumb, so a thumb at 0 fills from x = 1.
  EXPECT_TRUE(recorder.saw("fillRect 1 1 8 8"));
  slider.mouseDown(5, 5, 1);
  slider.mouseMove(60, 5, 1);
  // Setting the range during the drag makes the slider work out its drag start again, this time
  // with an empty range.
  slider.setRange(2, 2, 2);
  slider.mouseMove(70, 5, 1);
  EXPECT_EQ(slider.getValue(), 2.0f);
  EXPECT_TRUE(changes.arguments.empty());
}

TEST_F(OneSlider, TicksStandOnEveryWholeNumberOfTheRange) {
  struct Case {
    float minimum, maximum;
    std::vector<int> xs;
  };
  // x = 5 + 90 * (v - minimum) / (maximum - minimum)
  const Case cases[] = {
      {0, 3, {5, 35, 65, 95}},
      {0.6f, 3, {20, 57, 95}},
      {0, 2.5f, {5, 41, 77}},
  };
  // Positions are cut, not rounded: in 0.6 .. 3 the tick of 2 falls on 57.5 and is drawn at 57. In
  // 0 .. 2.5 no tick stands at 95, since the end is no whole number.
  slider.mode = CanvasSlider::TICKS;
  for (const Case& c : cases) {
    slider.setRange(c.minimum, c.maximum, c.minimum);
    recorder.take();
    slider.draw();
    EXPECT_EQ(tickXs(), c.xs) << c.minimum << ".." << c.maximum;
  }
  slider.mode = CanvasSlider::TRACK;
  slider.draw();
  EXPECT_TRUE(tickXs().empty());
}

TEST_F(OneSlider, TrackLineOnlyOutsideThumbOnlyMode) {
  const std::string track = "line 5 5 95 5";
  for (int32_t mode : {0, 1, 2}) {
    slider.mode = mode;
    recorder.take();
    slider.draw();
    EXPECT_EQ(recorder.saw(track), mode != CanvasSlider::THUMB_ONLY) << mode;
  }
}

TEST_F(OneSlider, ThumbIsRaisedAndSunkenWhileDragged) {
  slider.setRange(0, 1, 1);  // the thumb at 90
  const std::vector<std::string> raised = {
      "setColorA 170 170 170 255", "fillRect 91 1 8 8", "setColor 255 255 255", "moveTo 90 9", "lineTo 90 0",
      "lineTo 99 0",              "setColor 0 0 0",    "lineTo 99 9",          "lineTo 90 9"};
  recorder.take();
  slider.draw();
  auto calls = recorder.take();
  ASSERT_GE(calls.size(), raised.size());
  // Comparing the last nine calls also shows that the thumb is drawn after the track, and so on
  // top of it.
  EXPECT_EQ(std::vector<std::string>(calls.end() - long(raised.size()), calls.end()), raised);
  slider.mouseDown(95, 5, 1);
  recorder.take();
  slider.draw();
  // Seventh from the end is the colour of the left and top edges, which is white in the raised
  // list.
  EXPECT_EQ(recorder.calls[recorder.calls.size() - 7], "setColor 0 0 0") << "light edges turn black";
}

TEST_F(OneSlider, SizesFollowTheTextHeight) {
  EXPECT_EQ(slider.getMinSize().width, 10);
  EXPECT_EQ(slider.getMinSize().height, 10);
  EXPECT_EQ(slider.getMaxSize().width, 9999);
  EXPECT_EQ(slider.getMaxSize().height, 10);
}

TEST_F(CheckpointSlider, ThumbShowsThreeGrowingBoxesUnlessInTrackMode) {
  // The boxes have sides 2, 4 and 6 with gaps of 2: 2 + 2 + 2 = 6 and 6 + 4 + 2 = 12. All end at y
  // = 17, which leaves 2 pixels below them in the 20-pixel thumb.
  slider.setSize(120, 20);  // a 20-pixel thumb at 0
  const std::vector<std::string> boxes = {
      "line 2 16 3 16", "lineTo 3 17", "lineTo 2 17", "lineTo 2 16",    // 2 × 2 at (2, 16)
      "line 6 14 9 14", "lineTo 9 17", "lineTo 6 17", "lineTo 6 14",    // 4 × 4 at (6, 14)
      "line 12 12 17 12", "lineTo 17 17", "lineTo 12 17", "lineTo 12 12"};  // 6 × 6 at (12, 12)
  for (int32_t mode : {0, 1, 2}) {
    slider.mode = mode;
    recorder.take();
    slider.draw();
    auto calls = recorder.take();
    // The size is tested first, because a shorter list would put the start of the compared part
    // before begin().
    const bool drawn = calls.size() >= boxes.size() &&
                       std::vector<std::string>(calls.end() - long(boxes.size()), calls.end()) == boxes;
    EXPECT_EQ(drawn, mode != CanvasSlider::TRACK) << mode;
  }
}

}  // namespace
