// tests/desktop/scene/v_user_input_test.cpp - touches, wheel steps and pinches over a 3D view as the MouseInput calls they become.
#include "desktop/scene/v_user_input.h"

#include "canvas/window_under_point.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include "sim/camera/mouse_input.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes every call as "down x,y flags", "move ...", "up ...".
class Recorder : public MouseInput {
 public:
  int32_t mouseDown(int x, int y, int32_t flags) override {
    log("down", x, y, flags);
    return takes ? flags : 0;
  }
  void mouseUp(int x, int y, int32_t flags) override { log("up", x, y, flags); }
  void mouseMove(int x, int y, int32_t flags) override { log("move", x, y, flags); }
  void log(const char* what, int x, int y, int32_t flags) {
    calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(flags));
  }
  std::vector<std::string> calls;
  bool takes = true;
};

// Touches go straight to the view's touchBegan without a hit test by the root, and the recorder
// stands in as the view's target, so a test reads what came out as a list of strings.
class VUserInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root's width plus height is 1000: a pinch step is 30 pixels.
    root = new GUIRoot(500, 500);
    input = new VUserInput;
    input->setRect(0, 0, 500, 500);
    root->addChild(input);
    // The root holds its own reference from addChild, so the creating one is given up here. The
    // bare pointer stays usable until TearDown releases the root.
    input->decref();
    input->target = &recorder;
    // The clock stands still between calls of setTime, so the gaps between taps are exact.
    setTime(10);
  }
  void TearDown() override {
    // The touches go before the root releases the view that received them.
    fingers.clear();
    root->decref();
    setAppTime(-1);
  }
  static void setTime(double t) {
    // Both steps are needed in this order: the application clock is set first, then the GUI
    // refreshes its own time.
    setAppTime(t);
    guiUpdateTime();
  }
  // Ids start at 1 and do not repeat within a test. Each touch has its own heap allocation, so a
  // returned pointer survives the growth of the vector when more fingers come down.
  GUITouch* down(float x, float y, int32_t type = GUIPointerEvent::Finger, int32_t button = 0) {
    GUIPointerEvent e;
    e.x = x;
    e.y = y;
    e.id = ++ids;
    e.type = type;
    e.button = button;
    e.pressure = 1;
    fingers.push_back(std::make_unique<GUITouch>(e));
    input->touchBegan(fingers.back().get());
    return fingers.back().get();
  }
  // The new position is written into the touch's own event before the dispatch, since dispatchMove
  // takes no coordinates.
  void move(GUITouch* t, float x, float y) {
    t->event.x = x;
    t->event.y = y;
    t->dispatchMove();
  }
  void up(GUITouch* t) { t->endAll(); }

  Recorder recorder;
  GUIRoot* root = nullptr;
  VUserInput* input = nullptr;
  std::vector<std::unique_ptr<GUITouch>> fingers;
  uint64_t ids = 0;
};

TEST_F(VUserInputTest, ADragIsAPressMovesAndARelease) {
  GUITouch* t = down(10, 20);
  move(t, 15, 25);
  up(t);
  // The lift passes no position of its own: the release repeats the last one moved to, 15,25.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"down 10,20 1", "move 15,25 1", "up 15,25 1"}));
  EXPECT_EQ(input->pressed, 0);
}

TEST_F(VUserInputTest, TwoQuickTapsMakeADoubleTap) {
  up(down(10, 10));
  setTime(10.1);
  up(down(10, 10));
  setTime(10.5);
  up(down(10, 10));
  // Each tap logs a press and a release, so the presses stand at 0, 2 and 4. The second comes 0.1
  // s after the first and carries 1025, which is 1 plus 1024.
  EXPECT_EQ(recorder.calls[0], "down 10,10 1");
  EXPECT_EQ(recorder.calls[2], "down 10,10 1025");
  EXPECT_EQ(recorder.calls[4], "down 10,10 1") << "0.4 s later: a single tap";
}

TEST_F(VUserInputTest, AWheelStepDuringADragEndsTheDragFirst) {
  GUITouch* t = down(10, 10);
  // Button 3 arrives as flag 64 and button 4 as 128. The drag's release is sent at the wheel's
  // position 40,50, not at the finger's 10,10, and lifting the wheel touch logs no call.
  GUITouch* wheel = down(40, 50, GUIPointerEvent::MouseWheel, 3);
  up(wheel);
  down(40, 50, GUIPointerEvent::MouseWheel, 4);
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"down 10,10 1", "up 40,50 1", "down 40,50 64", "down 40,50 128"}));
  EXPECT_EQ(input->pressed, 0);
  up(t);
  EXPECT_EQ(recorder.calls.size(), 4u) << "nothing more to release";
}

TEST_F(VUserInputTest, SpreadingAndPinchingSendWheelSteps) {
  GUITouch* a = down(200, 250);
  GUITouch* b = down(300, 250);  // 100 apart
  // Drops what the two presses logged, so that the count below covers the spreading alone.
  recorder.calls.clear();
  // The distance grows by 75, and 75 / 30 = 2.5 gives two whole steps.
  move(b, 375, 250);  // 175 apart: 2.5 steps of 30
  int spread = 0, pinched = 0;
  for (const std::string& c : recorder.calls) spread += c.find("down") == 0 && c.find(" 128") != std::string::npos;
  EXPECT_EQ(spread, 2);
  recorder.calls.clear();
  // Two steps come out whether the spare half step was kept or dropped: the way back is then 60 or
  // 75 pixels, and both hold two whole steps of 30.
  move(b, 300, 250);  // back to 100
  for (const std::string& c : recorder.calls) pinched += c.find("down") == 0 && c.find(" 64") != std::string::npos;
  EXPECT_EQ(pinched, 2);
  up(b);
  up(a);
}

TEST_F(VUserInputTest, AddingAndLiftingFingersKeepsThePositionContinuous) {
  GUITouch* a = down(100, 100);
  GUITouch* b = down(200, 100);
  // The finger does not really move. The dispatch just makes the view report, and the position
  // reported is 100,100 and not the midpoint 150,100.
  move(a, 100, 100);  // the pinch's first report: the midpoint moved onto the first finger
  EXPECT_EQ(recorder.calls.back(), "move 100,100 1");
  up(a);
  // The remaining finger is at 200 but is reported at 100. That offset of -100 stays for the rest
  // of the drag, so 210 becomes 110 below.
  move(b, 200, 100);
  EXPECT_EQ(recorder.calls.back(), "move 100,100 1") << "the second finger goes on where the first was";
  move(b, 210, 100);
  EXPECT_EQ(recorder.calls.back(), "move 110,100 1");
  up(b);
  // rfind with position 0 can match at the start alone, so this asks whether the last call begins
  // with "up".
  EXPECT_EQ(recorder.calls.back().rfind("up", 0), 0u);
}

TEST_F(VUserInputTest, ButtonFlagsZeroSendsNothingAndHoldsNoTouch) {
  input->buttonFlags = 0;
  GUITouch* t = down(10, 10);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(input->touches.empty());
  up(t);
  // The flags go out as they are set: 0x11 is 17 in the recorder's decimal text.
  input->buttonFlags = 0x11;
  up(down(10, 10));
  EXPECT_EQ(recorder.calls.front(), "down 10,10 17");
}

// A target with windows in its left half.
class Windows : public Recorder, public WindowUnderPoint {
 public:
  bool hasWindowAt(int x, int) override { return x < 250; }
};

TEST_F(VUserInputTest, PassThroughHitsOnlyWhereTheTargetHasAWindow) {
  EXPECT_TRUE(input->hitTest({400, 10}));
  EXPECT_TRUE(input->hitTest({500, 500})) << "borders included";
  EXPECT_FALSE(input->hitTest({501, 10}));
  input->passThrough = true;
  // The plain recorder does not implement WindowUnderPoint, so there is nothing to ask for a
  // window and the point is not hit, although it lies inside the rectangle.
  EXPECT_FALSE(input->hitTest({400, 10})) << "a target without windows";
  Windows windows;
  input->target = &windows;
  EXPECT_TRUE(input->hitTest({100, 10}));
  EXPECT_FALSE(input->hitTest({400, 10}));
}

}  // namespace
