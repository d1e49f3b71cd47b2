// tests/viewer/scene/glut_canvas_test.cpp - GLUTCanvas driven with synthetic GLUT events: view sizes, mouse flags, double clicks, wheel drags, keys, the rate meter.
#include "viewer/scene/glut_canvas.h"

#include "canvas/canvas_drawing.h"
#include "foundation/containers/callback_node.h"
#include "sim/camera/mouse_input.h"
#include "tests/viewer/recording_input.h"
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sizes are recorded before they go on to the base class, so the view still takes on its size as
// usual. Drawing is only counted and paints nothing.
struct SizedView : CanvasDrawing {
  bool resize(int32_t w, int32_t h) override {
    sizes.push_back({w, h});
    return CanvasDrawing::resize(w, h);
  }
  void draw() override { draws++; }
  std::vector<std::pair<int, int>> sizes;
  int draws = 0;
};

// The vector is held by reference and belongs to the test, so it has to exist for as long as
// values may be reported.
struct ValueRecorder : CallbackNode {
  explicit ValueRecorder(std::vector<intptr_t>& values) : values(values) {}
  void action(intptr_t argument) override { values.push_back(argument); }
  // Two recorders are equal only if they are the same object, even when they write to one vector.
  bool equals(const CallbackNode* other) const override { return other == this; }
  std::vector<intptr_t>& values;
};

struct Canvas : ::testing::Test {
  Canvas() { canvas.mouseHandler = &input; }
  // Press and release share one place and one tick. The tick is passed in, so the tests set the
  // time between clicks themselves and never wait.
  void click(int button, int x, int y, int modifiers, uint32_t tick) {
    canvas.wheelMouse(button, GLUT_DOWN, x, y, modifiers, tick);
    canvas.wheelMouse(button, GLUT_UP, x, y, modifiers, tick);
  }
  SizedView view;
  RecordingInput input;
  GLUTCanvas canvas{&view};
};

TEST_F(Canvas, ReshapeKeepsTheViewAtLeastAHundredPixelsAndIgnoresAZeroSide) {
  struct Case {
    int w, h;
    std::vector<std::pair<int, int>> sizes;
  };
  // Each side is raised to 100 on its own: 60 x 400 becomes 100 x 400. A zero on either side drops
  // the whole event, so neither the view nor the listeners hear of it.
  const Case cases[] = {{60, 400, {{100, 400}}}, {640, 30, {{640, 100}}}, {0, 400, {}}, {300, 0, {}}, {320, 240, {{320, 240}}}};
  for (const Case& c : cases) {
    SizedView v;
    GLUTCanvas g(&v);
    std::vector<intptr_t> told;
    g.resizeListeners.add(new ValueRecorder(told));
    g.reshape(c.w, c.h);
    EXPECT_EQ(v.sizes, c.sizes) << c.w << " x " << c.h;
    ASSERT_EQ(told.size(), c.sizes.size());
    if (!c.sizes.empty()) {
      EXPECT_EQ(g.getWidth(), c.sizes[0].first);
    }
  }
}

TEST_F(Canvas, RedrawOnResizeDrawsFromTheReshape) {
  // The first display also sizes the view and draws once. The reshape that follows adds no draw
  // while redrawOnResize is off.
  canvas.display();
  canvas.reshape(200, 200);
  EXPECT_EQ(view.draws, 1);
  canvas.redrawOnResize = true;
  canvas.reshape(200, 300);
  EXPECT_EQ(view.draws, 2);
}

TEST_F(Canvas, TheFirstDisplayGivesTheViewTheWindowSize) {
  canvas.display();
  canvas.display();
  ASSERT_EQ(view.sizes.size(), 1u);
  EXPECT_EQ(view.sizes[0], std::make_pair(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)));
  EXPECT_EQ(view.draws, 2);
}

TEST_F(Canvas, ButtonsAndModifiersMakeTheFlags) {
  struct Case {
    int button, modifiers;
    int32_t flags;
  };
  // The flags add up: left 1, right 2, shift 8, control 16, alt 32, so right with shift is 10.
  // Buttons 3 and 4 are the wheel, 64 and 128, and shift adds nothing to 64 here.
  const Case cases[] = {{GLUT_LEFT_BUTTON, 0, 1},
                        {GLUT_RIGHT_BUTTON, GLUT_ACTIVE_SHIFT, 10},
                        {GLUT_LEFT_BUTTON, GLUT_ACTIVE_CTRL, 17},
                        {GLUT_RIGHT_BUTTON, GLUT_ACTIVE_ALT, 34},
                        {3, GLUT_ACTIVE_SHIFT, 64},
                        {4, 0, 128}};
  uint32_t tick = 1000;
  for (const Case& c : cases) {
    input.calls.clear();
    // Two seconds between clicks keep the double click bit out of the flags.
    click(c.button, 50, 50, c.modifiers, tick += 2000);
    const std::string flags = std::to_string(c.flags);
    EXPECT_EQ(input.calls, (std::vector<std::string>{"down 50 50 " + flags, "up 50 50 " + flags})) << c.button;
  }
  input.calls.clear();
  // A button with no flag of its own reaches the handler neither as a press nor as a release.
  click(7, 50, 50, 0, tick += 2000);
  EXPECT_TRUE(input.calls.empty());
}

TEST_F(Canvas, ASecondPressCloseInTimeAndPlaceIsADoubleClick) {
  struct Case {
    uint32_t gap;
    int dx, dy;
    const char* second;
  };
  // A double click adds 1024 to the button, so left gives 1025. Offsets of up to 5 pixels after
  // 300 ms pass; 12 pixels or 600 ms make a fresh single click.
  const Case cases[] = {{300, 5, 0, "down 105 100 1025"},
                        {300, 12, 0, "down 112 100 1"},
                        {300, 4, 5, "down 104 105 1025"},
                        {600, 0, 0, "down 100 100 1"}};
  uint32_t tick = 5000;
  for (const Case& c : cases) {
    input.calls.clear();
    // The long gap keeps the first click of a case from pairing with the last click of the case
    // before.
    click(GLUT_LEFT_BUTTON, 100, 100, 0, tick += 10000);
    click(GLUT_LEFT_BUTTON, 100 + c.dx, 100 + c.dy, 0, tick += c.gap);
    EXPECT_EQ(input.downs(), (std::vector<std::string>{"down 100 100 1", c.second})) << c.gap << " " << c.dx;
  }
}

TEST_F(Canvas, TheVeryFirstPressIsNoDoubleClickEvenAtTheOrigin) {
  // Tick 0 at (0, 0) is what a zeroed record of the last press would match, so the canvas must not
  // take an unset record for a real one.
  click(GLUT_LEFT_BUTTON, 0, 0, 0, 0);
  EXPECT_EQ(input.downs(), std::vector<std::string>{"down 0 0 1"});
}

TEST_F(Canvas, APressWhileAButtonIsHeldReleasesTheOldOneFirst) {
  canvas.wheelMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10, 0, 100);
  canvas.wheelMotion(20, 10);
  canvas.wheelMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 30, 10, 0, 2000);
  // The old button is released at the new press's position, x = 30 and not 20, and with its own
  // flag. The handler thus never sees two buttons down.
  EXPECT_EQ(input.calls, (std::vector<std::string>{"down 10 10 1", "move 20 10 1", "up 30 10 1", "down 30 10 2"}));
}

TEST_F(Canvas, DraggingWithTheMiddleButtonTurnsAWheelAtThePositionBeforeTheDrag) {
  struct Case {
    int toY;
    int steps;
    const char* flags;
  };
  // One step takes 10 pixels and the remainder gives none: 25 pixels make 2 steps, 30 make 3 and 5
  // make none. Downwards is 64, upwards 128.
  const Case cases[] = {{125, 2, "64"}, {75, 2, "128"}, {105, 0, ""}, {130, 3, "64"}};
  for (const Case& c : cases) {
    input.calls.clear();
    // The pointer's place before the drag is what the wheel events must report, wherever the drag
    // goes.
    canvas.passiveMotion(50, 100);
    canvas.wheelMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 50, 100, 0, 100000);
    canvas.wheelMotion(50, c.toY);
    canvas.wheelMouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 50, c.toY, 0, 100000);
    std::vector<std::string> expected;
    for (int i = 0; i < c.steps; i++) {
      expected.push_back(std::string("down 50 100 ") + c.flags);
      expected.push_back(std::string("up 50 100 ") + c.flags);
    }
    // Steps of one drag come close enough to count as double clicks; that bit is not looked at.
    std::vector<std::string> got;
    for (const std::string& call : input.calls) {
      const size_t last = call.rfind(' ') + 1;
      // The flags are the last number of the call. Clearing the double click bit turns 1088 back
      // into 64.
      got.push_back(call.substr(0, last) + std::to_string(std::stoi(call.substr(last)) & ~GLUTCanvas::DOUBLE_CLICK));
    }
    EXPECT_EQ(got, expected) << c.toY;
  }
}

TEST_F(Canvas, EscapeEndsTheProgramOnlyInFullScreen) {
  // In a window both keys must simply return; if either ended the program, the test binary would
  // end here.
  canvas.keyboard(27);
  canvas.keyboard('q');
  // A forked child would talk on the parent's X connection; a fresh process has its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs only in the child process, so the full screen switch and the exit leave
  // this process alone.
  EXPECT_EXIT(
      {
        canvas.setFullScreen();
        canvas.keyboard(27);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Canvas, TheRateMeterReportsRedrawsPerSecondTimesAHundred) {
  std::vector<intptr_t> rates;
  canvas.rateListeners.add(new ValueRecorder(rates));
  double now = 1000;
  // 240 redraws 1/60 s apart cover four seconds. 60 a second times a hundred is 6000, and the
  // check allows a tenth either way.
  for (int i = 0; i < 60 * 4; i++) canvas.countRedraw(now += 1.0 / 60);
  // Without this check an empty list would pass the loop below.
  ASSERT_FALSE(rates.empty());
  for (intptr_t r : rates) EXPECT_NEAR(double(r), 6000, 600);
  EXPECT_LE(rates.size(), 2u);  // reported when it changes, about once a second
}

}  // namespace
