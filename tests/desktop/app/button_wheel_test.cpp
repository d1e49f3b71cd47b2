// tests/desktop/app/button_wheel_test.cpp - the wheel's button places, its presses and its turn.
#include "desktop/app/button_wheel.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <cmath>

namespace {

using guitest::GUIFixture;

// A 100 × 100 wheel with the two input-mode buttons, counting its actions.
class ButtonWheelTest : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    wheel = new ButtonWheel();
    wheel->setRect(0, 0, 100, 100);
    root->addChild(wheel);
    // The root holds the wheel from addChild on, so the reference from new is given back and the
    // member is a borrowed pointer.
    wheel->decref();
    wheel->addButton("input-mode-eye");
    wheel->addButton("input-mode-manip");
    // The address of actions travels as the callback's user pointer, so a run of the action adds
    // one to the fixture's counter.
    wheel->action = GUIFunctionCallback::make([](const GUICallbackArg&, void* n) { ++*static_cast<int*>(n); }, &actions);
    // The buttons get their rectangles from the layout, so it has to run before a test reads
    // getRect or calls hitTest.
    wheel->layoutIfNeeded();
  }
  // Past the half second of the turn.
  void finishTurn() {
    // The new time is kept in now, so a later turn is measured from here. The draw is what moves
    // the angle on.
    setTime(now += 1);
    root->draw();
  }

  ButtonWheel* wheel = nullptr;
  int actions = 0;
  double now = 100;
};

TEST_F(ButtonWheelTest, ButtonsStandWhereThePlacementPutsThem) {
  struct Case {
    int i, n;
    float angle, w, h;
    Rectf expected;
    const char* note;
  };
  // On a 100 wide wheel the width runs from 20 at the back to 80 at the front, so a button a
  // quarter round gets 50. With two buttons an angle of 1 is half a turn, which is why row three
  // equals row two.
  const Case cases[] = {
      {0, 2, 0, 100, 100, {40, 0, 20, 20}, "at the back: the base size, above the centre"},
      {1, 2, 0, 100, 100, {10, 20, 80, 80}, "at the front: base plus spread"},
      {0, 2, 1, 100, 100, {10, 20, 80, 80}, "half a turn brings button 0 to the front"},
      {0, 2, 0, 200, 100, {80, 0, 40, 20}, "a wide wheel stretches the buttons"},
      {1, 4, 0, 100, 100, {50, -5, 50, 50}, "a quarter turn to the right, half way in size"},
  };
  for (const Case& c : cases) {
    const Rectf r = ButtonWheel::buttonRect(c.i, c.n, c.angle, c.w, c.h);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.note;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.note;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.note;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.note;
  }
  const Rectf placed = wheel->getButtons()[1]->getRect();
  EXPECT_EQ(placed.width, 80) << "the layout places the buttons";
  // At angle 0 the buttons cover x 40..60, y 0..20 and x 10..90, y 20..100. The point (5, 5) is
  // inside the wheel but in neither, while (50, 60) is in the front one.
  EXPECT_FALSE(wheel->hitTest({5, 5})) << "only the buttons hit";
  EXPECT_TRUE(wheel->hitTest({50, 60}));
}

TEST_F(ButtonWheelTest, PressingTheCurrentButtonAdvancesAndAnotherSelectsItself) {
  struct Step {
    int pressed, index;
  };
  // The index starts at 0. Pressing 0, the current one, advances to 1; pressing 1 then wraps to 0;
  // pressing 1 selects 1; pressing 0 selects 0.
  for (const Step& s : {Step{0, 1}, Step{1, 0}, Step{1, 1}, Step{0, 0}}) {
    wheel->press(s.pressed);
    EXPECT_EQ(wheel->getIndex(), s.index) << "pressed " << s.pressed;
    EXPECT_TRUE(wheel->isTurning());
    finishTurn();
    EXPECT_FALSE(wheel->isTurning());
    EXPECT_FLOAT_EQ(wheel->getAngle(), float(s.index));
  }
  EXPECT_EQ(actions, 4) << "every press runs the action";
  // With two buttons the valid places are 0 and 1, so 2 is ignored and the action does not run.
  wheel->press(2);
  EXPECT_EQ(actions, 4) << "no such button";
}

TEST_F(ButtonWheelTest, TheTurnEasesOverHalfASecond) {
  wheel->press(0);  // from angle 0 to 1
  setTime(now + 0.25);
  root->draw();
  // The curve is 2t²(3 − 2t) with t in seconds: 0.3125 after a quarter second, and 1 at t = 0.5.
  EXPECT_FLOAT_EQ(wheel->getAngle(), 2 * 0.25f * 0.25f * (3 - 0.5f));
  EXPECT_TRUE(wheel->dirty || wheel->isTurning()) << "it keeps asking for frames";
  // The button is placed by the eased angle of this frame, not by the angle the turn is heading
  // for.
  EXPECT_NEAR(wheel->getButtons()[0]->getRect().width,
              ButtonWheel::buttonRect(0, 2, wheel->getAngle(), 100, 100).width, 1e-3);
}

TEST_F(ButtonWheelTest, ShowingAnIndexComesRoundFromAFullTurnAway) {
  wheel->showIndex(3);
  EXPECT_EQ(wheel->getIndex(), 1) << "modulo the button count";
  setTime(now + 0.0001);
  root->draw();
  // So soon after the start the angle is still close to 2 + 0 = 2, from where it turns back down
  // to 1.
  EXPECT_NEAR(wheel->getAngle(), 2, 1e-2) << "the start is count + current angle";
  finishTurn();
  EXPECT_FLOAT_EQ(wheel->getAngle(), 1);
  // Showing an index from code turns the wheel without running the action, unlike a press.
  EXPECT_EQ(actions, 0);
}

}  // namespace
