// tests/desktop/app/glut_input_test.cpp - GLUT mouse, wheel, hover and idle calls reaching the GUI root.
#include "desktop/app/glut_input.h"

#include "desktop/app/app_shell.h"
#include "desktop/gui/controls/gui_scroll.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <functional>
#include <unistd.h>

namespace {

using guitest::Journal;
using guitest::Recorder;

constexpr int GLUT_WHEEL_DOWN = 4;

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

TEST_F(GlutInput, ButtonsWheelAndHover) {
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
}

// Special keys reach the GUI above 4096, the arrows as 4196 to 4199.
TEST_F(GlutInput, SpecialKeysReachTheGUIAsTheirCodePlus4096) {
  static std::vector<int> keys;
  keys.clear();
  guiServices().appKey = [](int key, int) {
    keys.push_back(key);
    return true;
  };
  for (int key : {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN, GLUT_KEY_F1})
    appSpecialKeyCallback(key, 0, 0);
  EXPECT_EQ(keys, (std::vector<int>{4196, 4197, 4198, 4199, 4097}));
}

// A 64 x 64 scroll over a ten times longer content, under the root of the
// entry points, with a watcher on top that notes every touch reaching the
// root and passes it on to the scroll.
class ScrollUnderTheRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlutInputState();
    guiServices() = GUIServices();
    setAppTime(10);
    root = new GUIRoot(64, 64);
    guiSetAppRoot(root);
    root->decref();
    scroll = new GUIScroll;
    scroll->setRect(0, 0, 64, 64);
    root->addChild(scroll);
    scroll->decref();
    scroll->setContentSize({64, 640});
    auto* watcher = new Recorder(journal, "w");
    watcher->setRect(0, 0, 64, 64);
    root->addChild(watcher);
    watcher->decref();
    watcher->onBegan = [this](GUITouch* t) {
      if (t->event.type == GUIPointerEvent::Finger) fingers++;
      if (t->event.type == GUIPointerEvent::Mouse && t->event.pressure > 0) presses++;
    };
  }
  void TearDown() override {
    guiSetAppRoot(nullptr);
    resetGlutInputState();
    setAppTime(-1);
  }

  GUIRoot* root = nullptr;
  GUIScroll* scroll = nullptr;
  Journal journal;
  int presses = 0, fingers = 0;
};

// What freeglut calls for a wheel step and for a click: one pointer each, so
// the wheel finds no drag in the way and moves the content.
TEST_F(ScrollUnderTheRoot, AWheelStepScrollsAndAClickIsOnePointer) {
  appMouseCallback(GLUT_WHEEL_DOWN, GLUT_DOWN, 30, 30);
  EXPECT_EQ(root->touchCount(), 0);
  appMouseCallback(GLUT_WHEEL_DOWN, GLUT_UP, 30, 30);
  EXPECT_FLOAT_EQ(scroll->getContentPosition().y, -6.4f) << "one step: a tenth of the scroll's height";

  appMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 30, 30);
  EXPECT_EQ(root->touchCount(), 1);
  appMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 30, 30);
  EXPECT_EQ(root->touchCount(), 0);
  EXPECT_EQ(presses, 1);
  appMouseCallback(GLUT_WHEEL_DOWN, GLUT_DOWN, 30, 30);
  appMouseCallback(GLUT_WHEEL_DOWN, GLUT_UP, 30, 30);
  EXPECT_FLOAT_EQ(scroll->getContentPosition().y, -12.8f) << "the click left no drag behind";
  EXPECT_EQ(fingers, 0);
}

// The X server's own input through freeglut: XTest presses the buttons of
// the core pointer over the test window, as a user would.
class XTest {
 public:
  // Never unloaded: the extension leaves hooks in the display, called when it closes at exit.
  XTest() {
    void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_NODELETE);
    if (!library) return;
    motion = reinterpret_cast<MotionFn>(dlsym(library, "XTestFakeMotionEvent"));
    button = reinterpret_cast<ButtonFn>(dlsym(library, "XTestFakeButtonEvent"));
  }
  bool usable() const { return motion && button && glXGetCurrentDisplay(); }
  // A press and release of X button b at (x, y) in the window, then GLUT's
  // event processing until done answers true (or two seconds passed).
  void click(unsigned b, int x, int y, const std::function<bool()>& done) {
    Display* display = glXGetCurrentDisplay();
    motion(display, -1, glutGet(GLUT_WINDOW_X) + x, glutGet(GLUT_WINDOW_Y) + y, 0);
    button(display, b, True, 0);
    button(display, b, False, 0);
    XSync(display, False);
    for (int i = 0; i < 400 && !done(); i++) {
      glutMainLoopEvent();
      usleep(5000);
    }
    glutMainLoopEvent();
  }

 private:
  using MotionFn = int (*)(Display*, int, int, int, unsigned long);
  using ButtonFn = int (*)(Display*, unsigned, Bool, unsigned long);
  MotionFn motion = nullptr;
  ButtonFn button = nullptr;
};

TEST_F(ScrollUnderTheRoot, ARealClickIsOnePointerAndTheWheelScrolls) {
  XTest xtest;
  if (!xtest.usable()) GTEST_SKIP() << "no XTest";
  glutDisplayFunc([] {});
  installGlutCallbacks();

  xtest.click(1, 30, 30, [&] { return presses > 0 && !glutInputState().mouseDown; });
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(fingers, 0);
  EXPECT_EQ(root->touchCount(), 0);
  xtest.click(5, 30, 30, [&] { return scroll->getContentPosition().y != 0; });
  EXPECT_EQ(fingers, 0);
  EXPECT_FLOAT_EQ(scroll->getContentPosition().y, -6.4f) << "one wheel step down";

  glutMouseFunc(nullptr);
  glutMotionFunc(nullptr);
  glutPassiveMotionFunc(nullptr);
  glutIdleFunc(nullptr);
}

// A frame asked for and not drawn in three idle calls: the window is hidden.
TEST_F(GlutInput, IdleSleepsAfterThreeCallsUnlessPausingIsOff) {
  GlutInputState& s = glutInputState();
  struct Case {
    const char* pauseOption;
    bool installed;
    bool sleeps;
  };
  for (const Case& c : {Case{"1", true, true}, Case{"0", true, false}, Case{"1", false, false}}) {
    resetGlutInputState();
    char program[] = "host";
    std::string option = std::string("-p") + c.pauseOption;
    char* argv[] = {program, option.data(), nullptr};
    appReadOptions(2, argv);
    s.callbacksInstalled = c.installed;
    appPostRedisplay();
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

// Waiting at a size too small to start, nothing is drawn until a resize comes.
TEST(GlutIdle, AsksForAFrameOnlyWhenTheGUIWantsOne) {
  resetGlutInputState();
  guiServices() = GUIServices();
  GlutInputState& s = glutInputState();
  s.callbacksInstalled = true;
  char name[] = "host";
  char* argv[] = {name, nullptr};
  GUIScreen tiny;
  tiny.width = tiny.height = 1;
  guiInit(tiny, 1, argv);
  guiRender();
  ASSERT_EQ(guiStartupState(), 2);
  for (int i = 0; i < 5; i++) appIdleCallback();
  EXPECT_FALSE(s.redisplayAsked);
  EXPECT_FALSE(s.sleeping) << "an unchanging screen is not a hidden window";
  GUIScreen usable = tiny;
  usable.width = usable.height = 100;
  guiResize(usable);
  appIdleCallback();
  EXPECT_TRUE(s.redisplayAsked);
  appDisplayCallback();
  EXPECT_FALSE(s.redisplayAsked);
  EXPECT_EQ(guiStartupState(), 3);
  guiShutdown();
  resetGlutInputState();
}

}  // namespace
