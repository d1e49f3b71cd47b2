// tests/desktop/gui/core/gui_animation_test.cpp - control animations stepped by the root's draws at fixed GUI times.
#include "desktop/gui/core/gui_control.h"

#include "desktop/gui/core/gui_color_lerp.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/test_support.h"
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;
using guitest::Recorder;

// The tests record a target state on a control, put the start state back, start an animation
// between the two and step it by drawing the root at chosen times. A finished or stopped animation
// queues its callback, which runs in guiRunCalls and is logged here as "<data>:<value1>", with
// value1 1 for running to the end and 0 for being stopped. The data word tells several animations
// in one log apart. The last test leaves controls aside and checks that the GUI clock keeps small
// steps when the application clock is very large.
struct Completions {
  std::vector<std::string> log;
  void done(const GUICallbackArg& arg, intptr_t data) {
    log.push_back(std::to_string(data) + ":" + std::to_string(arg.value1));
  }
  GUICallbackRef make(intptr_t data) { return GUIMethodCallback<Completions>::make(this, &Completions::done, data); }
};

class Animations : public GUIFixture {
 protected:
  // One frame at time t: draw, then the queued calls, as the application root does.
  void frame(double t) {
    // The order matters: the draw steps animations at the new time and queues their completions,
    // so running the calls last lets a completion show in the log within the same frame.
    setTime(t);
    root->draw();
    guiRunCalls();
  }
  // Moves c from its place to (x, 0) and to width w over duration.
  void animateTo(GUIControl* c, float x, float w, float duration) {
    // The target is whatever the control holds between animSaveStart and animSaveEnd. The old
    // rectangle has to be put back before animStart, since the animation runs from the current
    // values to the recorded ones.
    Rectf from = c->getRect();
    c->animSaveStart();
    c->setRect(x, 0, w, from.height);
    c->animSaveEnd();
    c->setRect(from);
    c->animStart(nullptr, duration);
  }
  Completions completions;
};

TEST_F(Animations, LinearStepsReachTheTargetAndReportFinished) {
  Recorder* c = add(root, "c", 0, 0, 10, 10);
  c->animSaveStart();
  c->setRect(100, 0, 50, 10);
  c->color = 0xff0000ff;
  c->alpha = 0;
  c->animSaveEnd();
  c->setRect(0, 0, 10, 10);
  c->color = 0;
  c->alpha = 1;
  c->animStart(nullptr, 1.0f);
  // The slot belongs to the running animation, so it is filled after animStart; with none running
  // the assignment would go to a dummy.
  c->animCallback() = completions.make(1);
  EXPECT_TRUE(c->isAnimating());
  // A quarter of the one second has passed: x is 100 × 0.25 = 25, width 10 + 40 × 0.25 = 20 and
  // alpha 1 − 0.25 = 0.75. The null easing means linear.
  frame(100.25);
  EXPECT_FLOAT_EQ(c->getPosition().x, 25);
  EXPECT_FLOAT_EQ(c->getWidth(), 20);
  EXPECT_FLOAT_EQ(c->alpha, 0.75f);
  EXPECT_EQ(c->color, guiColorLerp(0, 0xff0000ff, 0.25f));
  EXPECT_TRUE(root->dirty) << "a running animation asks for the next frame";
  // t would be 1.5 here; the values stop at the target instead of running past it.
  frame(101.5);
  EXPECT_FALSE(c->isAnimating());
  EXPECT_FLOAT_EQ(c->getPosition().x, 100);
  EXPECT_FLOAT_EQ(c->getWidth(), 50);
  EXPECT_EQ(c->color, 0xff0000ffu);
  EXPECT_EQ(completions.log, (std::vector<std::string>{"1:1"}));
}

TEST_F(Animations, ReachingExactlyOneCompletesInTheFollowingFrame) {
  Recorder* c = add(root, "c", 0, 0, 10, 10);
  animateTo(c, 64, 10, 0.5f);
  c->animCallback() = completions.make(1);
  // The target is already reached at t = 1, but the animation ends only when a frame finds t
  // beyond 1, so the callback waits for the frame at 100.75.
  frame(100.5);  // t = 1.0 exactly
  EXPECT_TRUE(c->isAnimating());
  EXPECT_FLOAT_EQ(c->getPosition().x, 64);
  EXPECT_TRUE(completions.log.empty());
  frame(100.5);
  EXPECT_TRUE(c->isAnimating()) << "the same time again is still t = 1";
  frame(100.75);
  EXPECT_FALSE(c->isAnimating());
  EXPECT_EQ(completions.log, (std::vector<std::string>{"1:1"}));
}

TEST_F(Animations, StartingAnotherStopsTheOldOneWithValueZeroAtTheNextRedraw) {
  Recorder* c = add(root, "c", 0, 0, 10, 10);
  animateTo(c, 100, 10, 1);
  c->animCallback() = completions.make(1);
  frame(100.5);
  // Starts from x 50, where the first animation stood at half time. Starting again ends the first
  // one, whose callback is queued with value 0 and must not go to the new slot.
  animateTo(c, 0, 10, 1);
  c->animCallback() = completions.make(2);
  EXPECT_TRUE(completions.log.empty()) << "queued, not called";
  frame(100.6);
  EXPECT_EQ(completions.log, (std::vector<std::string>{"1:0"}));
  frame(101.7);
  EXPECT_EQ(completions.log, (std::vector<std::string>{"1:0", "2:1"}));
  EXPECT_FLOAT_EQ(c->getPosition().x, 0);
}

TEST_F(Animations, StopAnimationFinishesOrLeavesTheValues) {
  struct Case {
    bool finish;
    float x;
  };
  // Stopped at a quarter of the way to 80, finishing jumps to 80 and not finishing leaves 20. Both
  // report 0, because neither ran to its end.
  for (const Case& k : {Case{true, 80}, Case{false, 20}}) {
    Recorder* c = add(root, "c", 0, 0, 10, 10);
    // The first pass leaves the clock at 100.25, so it is set back to give both passes the same
    // quarter step.
    setTime(100);
    animateTo(c, 80, 10, 1);
    c->animCallback() = completions.make(k.finish);
    frame(100.25);
    c->stopAnimation(k.finish);
    EXPECT_FALSE(c->isAnimating());
    EXPECT_FLOAT_EQ(c->getPosition().x, k.x);
    guiRunCalls();
    EXPECT_EQ(completions.log.back(), std::to_string(int(k.finish)) + ":0");
    root->removeChild(c);
  }
}

TEST_F(Animations, NothingToAnimateAndNoAnimationLogAWarning) {
  Recorder* c = add(root, "c", 0, 0, 10, 10);
  c->animStart(guiEaseSmooth, 1);  // no pending record
  EXPECT_FALSE(c->isAnimating());
  // Capturing starts after the empty animStart, so the one expected warning comes from
  // animCallback alone.
  LogCapture log;
  c->animCallback() = completions.make(9);
  EXPECT_TRUE(log.has("GUIControl", "animCallback", 1, "no animation"));
  guiRunCalls();
  EXPECT_TRUE(completions.log.empty()) << "the dummy slot is never called";
  // A zero duration ends at the next later frame rather than dividing by zero.
  animateTo(c, 30, 10, 0);
  frame(100.01);
  EXPECT_FALSE(c->isAnimating());
  EXPECT_FLOAT_EQ(c->getPosition().x, 30);
}

TEST_F(Animations, DestroyingAnAnimatedControlDropsItsCallbackUncalled) {
  Recorder* c = add(root, "c", 0, 0, 10, 10);
  animateTo(c, 30, 10, 1);
  c->animCallback() = completions.make(1);
  // The root held the last reference, so this destroys the control in mid-animation. Unlike
  // stopAnimation, that queues no completion.
  root->removeChild(c);
  guiRunCalls();
  EXPECT_TRUE(completions.log.empty());
}

}  // namespace

namespace {

// A wall clock (about 1.8e9 s since 1970) still gives animations millisecond steps.
TEST(GUITimeOfAWallClock, MovesInSmallSteps) {
  // Near 1.8e9 neighbouring floats are 128 s apart, so a 0.01 s step would vanish if the GUI time
  // were simply the clock as a float.
  const double wall = 1798472960.25;
  setAppTime(wall);
  guiUpdateTime();
  const float first = guiTime();
  setAppTime(wall + 0.01);
  guiUpdateTime();
  EXPECT_NEAR(guiTime() - first, 0.01f, 1e-3f);
  // Below 4096 floats are at most about 0.00025 s apart, fine enough for the millisecond tolerance
  // above.
  EXPECT_LT(first, 4096.0f) << "counted from a near origin";
  setAppTime(100);  // a clock below the origin starts it again
  guiUpdateTime();
  // After the restart the small clock value is passed on unchanged, which is what lets the other
  // tests use times such as 100.25 directly.
  EXPECT_EQ(guiTime(), 100.0f);
  EXPECT_EQ(guiClockNow(), 100.0f);
  setAppTime(wall);  // and a clock far above it
  guiUpdateTime();
  const float again = guiTime();
  setAppTime(wall + 0.01);
  guiUpdateTime();
  EXPECT_NEAR(guiTime() - again, 0.01f, 1e-3f) << "animations keep moving after a fixed time ends";
  setAppTime(-1);
}

}  // namespace
