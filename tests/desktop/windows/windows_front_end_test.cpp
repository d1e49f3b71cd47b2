// tests/desktop/windows/windows_front_end_test.cpp - Vivarion's options and callbacks driving the GUI entry points.
#include "desktop/windows/windows_front_end.h"

#include "desktop/app/app_shell.h"
#include "desktop/app/glut_input.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/render/process_hooks.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using guitest::Journal;

// Feeds command lines to the option reader and calls the window callbacks directly, in the order a
// test needs, instead of running a main loop. What the GUI and the application hooks receive is
// written as lines into this shared journal, which tests compare and empty between steps. The
// callback tests share the global front end and GUI services, so SetUp and TearDown reset both.
// startGUI() has to come before pointer events, since it adds the control that records them, and
// useOptions() before startGUI(), since it resets the front end.
Journal journal;

// The front end's options from these arguments after the program name.
const FrontEndOptions& readOptions(std::vector<std::string> args) {
  args.insert(args.begin(), "Vivarion");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which end with this function, so the array
  // serves only for the read below.
  for (std::string& a : args) argv.push_back(a.data());
  // Closes the array with a null as main's argv does; the count passed on leaves it out.
  argv.push_back(nullptr);
  // Starts from defaults, so nothing carries over from an earlier call. The returned reference is
  // to the global front end's options, so a later call changes what it shows.
  resetWindowsFrontEnd();
  readWindowsOptions(static_cast<int>(args.size()), argv.data());
  return windowsFrontEnd().options;
}

TEST(WindowsOptions, InsetsModeResolutionAndFont) {
  struct Case {
    const char* option;
    int insets[4];
  };
  // One number sets all four insets; with two, the first sets inset 0 and the second the other
  // three; no number gives zeros.
  const Case cases[] = {{"-b10", {10, 10, 10, 10}}, {"-b1,2", {1, 2, 2, 2}}, {"-b", {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    const FrontEndOptions& o = readOptions({c.option});
    for (int i = 0; i < 4; i++) EXPECT_EQ(o.margins[i], c.insets[i]) << c.option << " inset " << i;
  }
  // The mode is clamped to the range 0 to 4: 7 becomes 4 and -3 becomes 0.
  EXPECT_EQ(readOptions({"-m7"}).navigationMode, 4);
  EXPECT_EQ(readOptions({"-m-3"}).navigationMode, 0);
  // The fraction is cut off, not rounded: 96.7 gives 96.
  EXPECT_EQ(readOptions({"-P96.7"}).dpi, 96);
  readOptions({"-font=DejaVu Sans"});
  EXPECT_EQ(guiFontFamilies, "DejaVu Sans") << "every GUI font's face";
  // The font list is a global outside the front end's options, so it is emptied here to keep it
  // from later tests.
  guiFontFamilies.clear();
}

TEST(WindowsOptions, TheFrameRateLettersAreNotTheEditionsOptions) {
  const FrontEndOptions& o = readOptions({"-f25", "-F30", "-L10", "-w640", "-tTitle", "-p0", "-oshow.txt"});
  // The first three arguments leave the timing values at their defaults, while the ones after them
  // still take effect, so an ignored letter does not stop the reading.
  EXPECT_LT(o.fixedRate, 0);
  EXPECT_TRUE(o.frameLimiter);
  EXPECT_FLOAT_EQ(o.framePeriod, FrontEndOptions::DEFAULT_FRAME_PERIOD);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.title, "Title");
  EXPECT_FALSE(o.idleCallback);
  EXPECT_EQ(o.openText, "show.txt");
}

// The GUI's entry points run for real with a root whose one control records
// the pointer events; the application's hooks are recorders.
class WindowsCallbacks : public testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    resetWindowsFrontEnd();
    GUIServices& s = guiServices();
    s = GUIServices();
    s.postRedisplay = appPostRedisplay;
    s.appPause = [] { journal.push_back("pause"); };
    s.appResume = [] { journal.push_back("resume"); };
    s.appSetSoundSuspended = [](bool on) { journal.push_back(on ? "sound off" : "sound on"); };
    s.appIdle = [] { journal.push_back("idle"); };
    useOptions({});
    setAppTime(10);
  }
  // A fresh front end with these options, the test's arguments and no frame limiter.
  void useOptions(std::vector<std::string> args) {
    readOptions(std::move(args));
    WindowsFrontEnd& f = windowsFrontEnd();
    // The array that readOptions() built is gone by now, so the front end gets the fixture's own,
    // which holds just the program name.
    f.argc = 1;
    f.argv = argv;
    f.limiter.enabled = false;
  }
  void TearDown() override {
    // The GUI goes down while the recording services are still installed; they are replaced only
    // afterwards.
    guiShutdown();
    guiServices() = GUIServices();
    resetWindowsFrontEnd();
    setAppTime(-1);
  }
  // Displays until the GUI runs, then puts a recording control over the whole window.
  void startGUI() {
    // Startup advances through display calls, and state 0 means the GUI is running. The limit of
    // ten keeps a startup that never finishes from hanging the test.
    for (int i = 0; i < 10 && guiStartupState() != 0; i++) windowsDisplay();
    ASSERT_EQ(guiStartupState(), 0);
    GUIRoot* root = guiAppRoot();
    ASSERT_NE(root, nullptr);
    auto* recorder = new guitest::Recorder(journal, "c");
    recorder->setRect(0, 0, 10000, 10000);
    recorder->captures = true;
    root->addChild(recorder);
    recorder->decref();
    root->registerHover(recorder, 1);
    auto note = [](const char* what) {
      return [what](GUITouch* t) {
        // A line holds the event and its id, type, button and whole-number pressure, for example
        // "began id7 t0 b0 p1".
        journal.push_back(std::string(what) + " id" + std::to_string(t->event.id) + " t" +
                          std::to_string(t->event.type) + " b" + std::to_string(t->event.button) + " p" +
                          std::to_string(static_cast<int>(t->event.pressure)));
      };
    };
    recorder->onBegan = note("began");
    recorder->onEnded = note("ended");
    recorder->onMoved = note("moved");
    recorder->onHover = note("hover");
    // Drops the lines written during startup, so a test sees only what it causes itself.
    journal.clear();
  }
  // The pointer notes only.
  Journal take() {
    // Leaves out the lines starting with "c." and the idle lines, then empties the journal, so
    // each call returns only what came since the last one. Tests that count idle frames compare
    // the journal directly.
    Journal j;
    for (const std::string& line : journal)
      if (line.rfind("c.", 0) != 0 && line != "idle") j.push_back(line);
    journal.clear();
    return j;
  }

  // A writable array of eight letters and the closing null, because argv takes non-const pointers.
  char name[9] = "Vivarion";
  char* argv[2] = {name, nullptr};
  const std::string mouse = " id" + std::to_string(GlutInputState::MOUSE_ID);
  const std::string wheel = " id" + std::to_string(GlutInputState::WHEEL_ID);
};

TEST_F(WindowsCallbacks, ThreeIdleCallsWithoutADisplaySleepUntilTheNextDisplay) {
  startGUI();
  const WindowsFrontEnd& f = windowsFrontEnd();
  ASSERT_TRUE(f.callbacksRegistered);
  windowsIdle();
  windowsIdle();
  EXPECT_EQ(journal, (Journal{"idle", "idle"})) << "awake: each idle call runs the application's frame";
  journal.clear();
  // The third idle call in a row without a display puts the front end to sleep and runs no
  // application frame itself.
  windowsIdle();
  EXPECT_TRUE(f.sleeping);
  EXPECT_EQ(journal, (Journal{"pause", "sound off"}));
  windowsIdle();
  EXPECT_EQ(journal.size(), 2u) << "paused once, and no frame work while asleep";
  journal.clear();
  windowsReshape(300, 200);
  EXPECT_TRUE(f.sleeping) << "a reshape does not redraw a sleeping front end";
  // Only a display wakes it. Waking undoes the sleep in reverse order, sound before resume, and
  // sets the idle count back to 0.
  windowsDisplay();
  EXPECT_FALSE(f.sleeping);
  EXPECT_EQ(take(), (Journal{"sound on", "resume"}));
  EXPECT_EQ(f.idleCount, 0);
}

TEST_F(WindowsCallbacks, AReshapeSetsTheScreenInsideTheInsetsAndAZeroSideChangesNothing) {
  // An inset of 10 on each side leaves 800 - 20 = 780 by 600 - 20 = 580 for the safe area.
  useOptions({"-b10", "-m2"});
  startGUI();
  windowsReshape(800, 600);
  const GUIScreen& s = guiCurrentScreen();
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.safeX, 10);
  EXPECT_EQ(s.safeY, 10);
  EXPECT_EQ(s.safeWidth, 780);
  EXPECT_EQ(s.safeHeight, 580);
  EXPECT_EQ(s.navigationMode, 2);
  windowsReshape(0, 300);
  windowsReshape(300, 0);
  EXPECT_EQ(guiCurrentScreen().width, 800);
  EXPECT_EQ(guiCurrentScreen().height, 600);
}

TEST_F(WindowsCallbacks, ButtonsWheelAndHover) {
  startGUI();
  const WindowsFrontEnd& f = windowsFrontEnd();
  // The GUI numbers buttons differently from GLUT: GLUT's right button, 2, arrives as b1 and its
  // middle button, 1, as b2, while left stays 0.
  windowsMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 20);
  EXPECT_TRUE(f.buttonHeld);
  windowsMotion(12, 22);
  windowsMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 12, 22);
  // Letting go of the right button ends the touch even though the left one was pressed after it
  // and has not been released.
  windowsMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 12, 22);
  windowsMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 12, 22);
  EXPECT_FALSE(f.buttonHeld);
  EXPECT_EQ(take(), (Journal{"began" + mouse + " t1 b1 p1", "moved" + mouse + " t1 b1 p1",
                             "ended" + mouse + " t1 b1 p1"}))
      << "a second button is the same touch; a release without a held button sends nothing";

  // A wheel step: begin and end with button 3 or 4, the held flag left alone either way.
  windowsMouse(3, GLUT_DOWN, 30, 30);
  EXPECT_FALSE(f.buttonHeld);
  windowsMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 30, 30);
  windowsMouse(4, GLUT_DOWN, 30, 30);
  EXPECT_TRUE(f.buttonHeld);
  windowsMouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 30, 30);
  EXPECT_EQ(take(), (Journal{"began" + wheel + " t4 b3 p1", "ended" + wheel + " t4 b3 p1",
                             "began" + mouse + " t1 b2 p1", "began" + wheel + " t4 b4 p1",
                             "ended" + wheel + " t4 b4 p1", "ended" + mouse + " t1 b2 p1"}))
      << "a wheel step while a button is held leaves that touch alone";
  EXPECT_EQ(f.mouse.type, GUIPointerEvent::Mouse) << "the mouse's record stays the mouse's";

  // Hover: begun once, moves with pressure -1; a press ends the hover first.
  windowsPassiveMotion(40, 40);
  EXPECT_TRUE(f.hovering);
  windowsPassiveMotion(41, 40);
  for (const std::string& line : take()) EXPECT_NE(line.find(" p-1"), std::string::npos) << line;
  // One press yields two events: the hover ends with pressure -1, then the touch begins with
  // pressure 1. In the other order the end would fall on the new touch, as both carry the mouse's
  // id.
  windowsMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 41, 40);
  EXPECT_FALSE(f.hovering);
  const Journal press = take();
  ASSERT_EQ(press.size(), 2u);
  EXPECT_EQ(press[0].rfind("ended" + mouse + " t1", 0), 0u) << press[0];
  EXPECT_NE(press[0].find(" p-1"), std::string::npos) << "the hover ended first: " << press[0];
  EXPECT_EQ(press[1], "began" + mouse + " t1 b0 p1");
  windowsPassiveMotion(42, 40);
  EXPECT_TRUE(take().empty()) << "no hover while a button is held";
  windowsMouse(GLUT_LEFT_BUTTON, GLUT_UP, 41, 40);
  take();
}

TEST_F(WindowsCallbacks, TheLowestMultiTouchIdIsTheMouseAndOtherTouchesPassOnTheirOwn) {
  startGUI();
  windowsMultiButton(5, 10, 10, 0, GLUT_DOWN);
  windowsMultiMotion(5, 11, 11);
  EXPECT_TRUE(take().empty()) << "the first id seen is the mouse's";
  windowsMultiButton(3, 10, 10, 0, GLUT_DOWN);
  EXPECT_EQ(windowsFrontEnd().mousePointerId, 3) << "a lower id takes its place";
  EXPECT_TRUE(take().empty());
  // Id 7 is above the mouse's id 3, so it travels as a touch of its own with type 0, while the
  // motion of id 3 in between sends nothing.
  windowsMultiButton(7, 50, 60, 0, GLUT_DOWN);
  windowsMultiMotion(7, 52, 62);
  windowsMultiMotion(3, 52, 62);
  windowsMultiButton(7, 52, 62, 0, GLUT_UP);
  EXPECT_EQ(take(), (Journal{"began id7 t0 b0 p1", "moved id7 t0 b0 p1", "ended id7 t0 b0 p1"}));
  windowsMultiButton(3, 10, 10, 0, GLUT_UP);
  // INT_MAX marks that no id is held as the mouse's; an ordinary id is lower, so the next touch
  // can take the place.
  EXPECT_EQ(windowsFrontEnd().mousePointerId, INT_MAX);
  EXPECT_TRUE(take().empty());
}

TEST_F(WindowsCallbacks, DeveloperKeysActOnlyOnKeysNothingTook) {
  startGUI();
  bool guiTakes = true;
  static bool* takes = &guiTakes;
  guiServices().appKey = [](int key, int) { return key == '~' && *takes; };
  // useOptions() left the limiter off, so the first key that nothing takes turns it on and the
  // next turns it off again.
  const bool limiter = windowsFrontEnd().limiter.enabled;
  windowsKeyboard('~', 0, 0);
  EXPECT_EQ(windowsFrontEnd().limiter.enabled, limiter) << "the GUI took it";
  guiTakes = false;
  windowsKeyboard('~', 0, 0);
  EXPECT_NE(windowsFrontEnd().limiter.enabled, limiter);
  windowsKeyboard('~', 0, 0);
  EXPECT_EQ(windowsFrontEnd().limiter.enabled, limiter);
}

// GLUT's Latin-1 byte reaches the GUI as the UTF-8 bytes of its character, never alone.
TEST_F(WindowsCallbacks, ATypedLatin1ByteReachesTheGUIAsItsUtf8Character) {
  startGUI();
  static std::vector<int> codes;
  codes.clear();
  guiServices().appKey = [](int key, int) {
    codes.push_back(key);
    return true;
  };
  struct Case {
    unsigned char key;
    std::vector<int> codes;
  };
  // A byte from 0x80 up becomes two key calls. For 0xE9 the lead byte is 0xC0 + (0xE9 >> 6) = 0xC3
  // and the second is 0x80 + (0xE9 & 0x3F) = 0xA9; 'a' passes unchanged.
  const Case cases[] = {{'a', {'a'}}, {0xE9, {0xC3, 0xA9}}, {0x80, {0xC2, 0x80}}, {0xFF, {0xC3, 0xBF}}};
  for (const Case& c : cases) {
    codes.clear();
    windowsKeyboard(c.key, 0, 0);
    EXPECT_EQ(codes, c.codes) << int(c.key);
  }
}

TEST_F(WindowsCallbacks, ClosingTheWindowShutsTheApplicationDownOnceAndLeavesTheMainLoop) {
  startGUI();
  // Installed once the GUI runs, so the journal shows the order of the two hooks: the application
  // shuts down before the main loop is left.
  guiServices().appShutdown = [] { journal.push_back("shutdown"); };
  guiServices().leaveMainLoop = [] { journal.push_back("leave"); };
  windowsClose();
  EXPECT_EQ(take(), (Journal{"shutdown", "leave"})) << "torn down while the window still exists";
  EXPECT_NE(guiStartupState(), 0);
  windowsIdle();
  EXPECT_EQ(journal, (Journal{})) << "no frame work after the quit";
  // A second close asks to leave the main loop again but does not repeat the shutdown.
  windowsClose();
  EXPECT_EQ(take(), (Journal{"leave"})) << "shut down once";
}

}  // namespace
