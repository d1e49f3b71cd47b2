// tests/desktop/app/linux/glut_front_end_test.cpp - the front end's display, idle, reshape and key callbacks driving the GUI.
#include "desktop/app/linux/glut_front_end.h"

#include "desktop/app/app_shell.h"
#include "desktop/app/glut_input.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include <GL/freeglut.h>
#include "tests/desktop/app/parsed_options.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;
// The hooks below are lambdas that capture nothing, so they reach the journal as a global. SetUp
// empties it so that no test sees another's entries.
Journal journal;

// The GUI's entry points run for real; the application's hooks are recorders.
class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    resetGlutInputState();
    resetFrontEndState();
    GUIServices& s = guiServices();
    // Assigning a fresh object first clears hooks that are not set below, such as the appKey one
    // test installs.
    s = GUIServices();
    // This hook is the front end's real function, not a recorder, so redraw requests made by the
    // GUI reach the code under test.
    s.postRedisplay = appPostRedisplay;
    s.appPause = [] { journal.push_back("pause"); };
    s.appResume = [] { journal.push_back("resume"); };
    s.appSetSoundSuspended = [](bool on) { journal.push_back(on ? "sound off" : "sound on"); };
    s.appOpenFile = [](const std::string& text) { journal.push_back("open " + text); };
    s.appLowMemory = [] { journal.push_back("low memory"); };
    s.leaveMainLoop = [] { journal.push_back("leave"); };
    frontEndState().argc = 1;
    frontEndState().argv = argv;
  }
  // The GUI shuts down while its hooks are still in place; only then are they cleared. The last
  // two calls undo the fixed clock that options such as -f25 set, which would otherwise carry over
  // into the next test.
  void TearDown() override {
    guiShutdown();
    guiServices() = GUIServices();
    resetGlutInputState();
    resetFrontEndState();
    setFixedStepRate(0);
    setAppTime(-1);
  }
  // Displays until the GUI runs its application.
  void startGUI() {
    // The limit of 10 displays turns a start-up that never finishes into a failed assertion
    // instead of a hang.
    for (int i = 0; i < 10 && guiStartupState() != 0; i++) frontEndDisplay();
    ASSERT_EQ(guiStartupState(), 0);
  }

  char name[8] = "front";
  char* argv[2] = {name, nullptr};
};

TEST_F(FrontEnd, AWindowNotRedrawnForThreeIdleCallsPausesUntilTheNextDisplay) {
  applyFrontEndOptions(parsedOptions({"-F1000"}));  // a fixed clock: timed calls never make the GUI want frames
  startGUI();
  journal.clear();
  // The request is left unserved: two idle calls change nothing, the third pauses.
  appPostRedisplay();
  appIdleCallback();
  appIdleCallback();
  EXPECT_TRUE(journal.empty());
  appIdleCallback();
  EXPECT_EQ(journal, (Journal{"pause", "sound off"}));
  appIdleCallback();
  EXPECT_EQ(journal.size(), 2u) << "paused once";
  journal.clear();
  frontEndDisplay();
  // Waking mirrors the pause: sound comes back before the application resumes.
  EXPECT_EQ(journal, (Journal{"sound on", "resume"}));
  journal.clear();
  frontEndDisplay();
  EXPECT_TRUE(journal.empty()) << "resumed once";
}

TEST_F(FrontEnd, AReshapeSetsTheUsableAreaAndAZeroSideIsIgnored) {
  applyFrontEndOptions(parsedOptions({"-b10", "-m2"}));
  startGUI();
  frontEndReshape(800, 600);
  expectScreenOf800x600WithMargins10(guiCurrentScreen());
  // One zero side is enough to drop the whole size: neither 300 is taken over.
  frontEndReshape(0, 300);
  frontEndReshape(300, 0);
  EXPECT_EQ(guiCurrentScreen().width, 800);
  EXPECT_EQ(guiCurrentScreen().height, 600);
}

TEST_F(FrontEnd, FixedFramesAdvanceTheClockByExactlyOneStepWithoutTheLimiter) {
  applyFrontEndOptions(parsedOptions({"-f25"}));
  EXPECT_FALSE(frontEndState().limiter.enabled);
  // The clock counts seconds since 1970: a double resolves them to about 2e-7.
  const double start = appTime();
  // At 25 frames a second a step is 1/25 = 0.04 s, so frame 4 stands at 0.16 s. The clock moves
  // from the first display on, without waiting for startGUI().
  for (int frame = 1; frame <= 4; frame++) {
    frontEndDisplay();
    EXPECT_NEAR(appTime() - start, 0.04 * frame, 1e-6) << "frame " << frame;
  }
}

TEST_F(FrontEnd, TheOpenTextReachesTheApplicationOnceItRuns) {
  applyFrontEndOptions(parsedOptions({"-oshow me.txt"}));
  startGUI();
  frontEndDisplay();
  // Comparing the whole journal also catches a text delivered twice.
  EXPECT_EQ(journal, (Journal{"open show me.txt"}));
}

TEST_F(FrontEnd, DeveloperKeysActOnlyOnKeysTheGUILeft) {
  startGUI();
  // The hook claims M only while the journal is empty, so the "-" pushed below lets the second
  // press through to the developer keys.
  guiServices().appKey = [](int key, int) { return key == 'M' && journal.empty(); };
  frontEndKeyboard('M', 0, 0);
  EXPECT_TRUE(journal.empty()) << "the GUI took it";
  journal.push_back("-");
  frontEndKeyboard('M', 0, 0);
  EXPECT_EQ(journal, (Journal{"-", "low memory"}));
  const bool limiter = frontEndState().limiter.enabled;
  frontEndKeyboard('~', 0, 0);
  EXPECT_NE(frontEndState().limiter.enabled, limiter);
  frontEndKeyboard('~', 0, 0);
  EXPECT_EQ(frontEndState().limiter.enabled, limiter);
  journal.clear();
  frontEndKeyboard(27, 0, 0);
  EXPECT_EQ(journal, (Journal{"leave"})) << "an unhandled Escape leaves the main loop, nothing more";
}

}  // namespace
