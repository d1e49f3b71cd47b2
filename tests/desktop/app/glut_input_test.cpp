// tests/desktop/app/glut_input_test.cpp - GLUT mouse, wheel, hover, touch and idle calls reaching the GUI root.
#include "desktop/app/glut_input.h"

#include "desktop/app/app_shell.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <GL/freeglut.h>

namespace {

using guitest::Journal;
using guitest::Recorder;

// A root under the entry points with one control covering it that captures
// touches, takes hovers and notes the button and pressure of each event.
class GlutInput : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlutInputState();
    guiServices() = GUIServices();
    setAppTime(10);
    auto* root = new GUIRoot(64, 64);
    guiSetAppRoot(root);
    root->decref();
    recorder = new Recorder(journal, "c");
    recorder->setRect(0, 0, 64, 64);
    recorder->captures = true;
    root->addChild(recorder);
    recorder->decref();
    root->registerHover(recorder, 1);
    auto note = [this](const char* what) {
      return [this, what](GUITouch* t) {
        journal.push_back(std::string(what) + " b" + std::to_string(t->event.button) + " p" +
                          std::to_string(static_cast<int>(t->event.pressure)));
      };
    };
    recorder->onBegan = note("began");
    recorder->onEnded = note("ended");
    recorder->onMoved = note("moved");
    recorder->onHover = note("hover");
  }
  void TearDown() override {
    guiSetAppRoot(nullptr);
    resetGlutInputState();
    setAppTime(-1);
  }
  // The notes with buttons and pressures only.
  Journal take() {
    Journal j;
    for (const std::string& line : journal)
      if (line.rfind("c.", 0) != 0) j.push_back(line);
    journal.clear();
    return j;
  }

  Journal journal;
  Recorder* recorder = nullptr;
};

TEST_F(GlutInput, ButtonsWheelHoverAndTouches) {
  const GlutInputState& s = glutInputState();
  // Right button: begins with button 1, ends on release.
  appMouseCallback(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 20);
  EXPECT_TRUE(s.mouseDown);
  appMotionCallback(12, 22);
  appMouseCallback(GLUT_RIGHT_BUTTON, GLUT_UP, 12, 22);
  EXPECT_FALSE(s.mouseDown);
  EXPECT_EQ(take(), (Journal{"began b1 p1", "moved b1 p1", "ended b1 p1"}));
  EXPECT_FLOAT_EQ(s.normalizedMouse.x, 12.0f / 64 * 2 - 1);

  // Middle button is 2; a release without a press sends nothing.
  appMouseCallback(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 5, 5);
  appMouseCallback(GLUT_MIDDLE_BUTTON, GLUT_UP, 5, 5);
  appMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 5, 5);
  EXPECT_EQ(take(), (Journal{"began b2 p1", "ended b2 p1"}));

  // A wheel step: begin and end with button 3, mouseDown untouched either way.
  appMouseCallback(3, GLUT_DOWN, 30, 30);
  EXPECT_FALSE(s.mouseDown);
  EXPECT_EQ(take(), (Journal{"began b3 p1", "ended b3 p1"}));
  appMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 30, 30);
  appMouseCallback(4, GLUT_DOWN, 30, 30);
  EXPECT_TRUE(s.mouseDown);
  appMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 30, 30);
  EXPECT_EQ(take(), (Journal{"began b0 p1", "began b4 p1", "ended b4 p1", "ended b0 p1"}));

  // Hover: begun once, then moves with pressure -1; a press ends the hover first.
  appPassiveMotionCallback(40, 40);
  EXPECT_TRUE(s.hovering);
  appPassiveMotionCallback(41, 40);
  Journal hover = take();
  ASSERT_FALSE(hover.empty());
  for (const std::string& line : hover) EXPECT_NE(line.find("p-1"), std::string::npos) << line;
  EXPECT_EQ(glutInputState().mouseEvent.pressure, -1);
  appMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 41, 40);
  EXPECT_FALSE(s.hovering);
  EXPECT_EQ(take(), (Journal{"ended b0 p-1", "began b0 p1"})) << "the hover ended, then the press began";
  EXPECT_EQ(guiAppRoot()->touchCount(), 1);
  // Passive motion while a button is down sends nothing.
  appPassiveMotionCallback(42, 40);
  EXPECT_TRUE(take().empty());
  appMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 41, 40);
  take();

  // Touches: state 0 begins, any other ends; ids are GLUT's.
  appMultiButtonCallback(7, 3, 4, 0, 0);
  EXPECT_NE(guiAppRoot()->findTouch(7), nullptr);
  appMultiMotionCallback(7, 5, 6);
  appMultiButtonCallback(7, 5, 6, 0, 1);
  EXPECT_EQ(take(), (Journal{"began b0 p1", "moved b0 p1", "ended b0 p1"}));
  EXPECT_EQ(guiAppRoot()->findTouch(7), nullptr);
}

TEST_F(GlutInput, IdleSleepsAfterThreeCallsUnlessPausingIsOff) {
  GlutInputState& s = glutInputState();
  struct Case {
    const char* pauseOption;
    bool installed;
    bool sleeps;
  };
  for (const Case& c : {Case{"1", true, true}, Case{"0", true, false}, Case{"1", false, false}}) {
    resetGlutInputState();
    char program[] = "host", p[] = "-p";
    std::string value = c.pauseOption;
    char* argv[] = {program, p, value.data(), nullptr};
    appReadOptions(3, argv);
    s.callbacksInstalled = c.installed;
    appIdleCallback();
    appIdleCallback();
    EXPECT_FALSE(s.sleeping);
    EXPECT_EQ(s.idleCount, 2);
    appIdleCallback();
    EXPECT_EQ(s.sleeping, c.sleeps) << c.pauseOption << c.installed;
    EXPECT_EQ(s.idleCount, 2) << "stays at its old value";
    for (int i = 0; i < 3; i++) appIdleCallback();
    EXPECT_EQ(s.sleeping, c.sleeps);
  }
}

}  // namespace
