// tests/desktop/gui/core/gui_entry_points_test.cpp - the GUI driven through its entry points: start-up, frames, keys, screen scale.
#include "desktop/gui/core/gui_entry_points.h"

#include "desktop/base/app_clock.h"
#include "desktop/gui/core/app_gui_root.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/render/effects/startup_splash.h"
#include "desktop/render/texture/c_texture.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <cmath>
#include <cstdint>

namespace {

using glwindow::readPixel;

GUIScreen screen(int w, int h, int dpi = 100) {
  GUIScreen s;
  s.width = w;
  s.height = h;
  s.dpi = dpi;
  s.safeWidth = w;
  s.safeHeight = h;
  return s;
}

TEST(GUIScreenScale, EffectiveDpiGrowsWithTheScreenAndSafeAreasTurnWithIt) {
  struct Case {
    int w, h;
    float dpi;
  };
  for (const Case& c : {Case{4000, 3000, 909.0f}, Case{1000, 600, 223.2f}, Case{300, 200, 100.0f}}) {
    guiResetScreenScale();
    EXPECT_TRUE(guiSetScreenScale(c.w, c.h, 100)) << c.w;
    EXPECT_NEAR(guiEffectiveDpi(), c.dpi, 0.05f) << c.w;
    EXPECT_FALSE(guiSetScreenScale(c.w, c.h, 100)) << "unchanged";
    EXPECT_NEAR(guiCmToPixels(2.54f), c.dpi, 0.05f);
    EXPECT_NEAR(guiPixelsToCm(c.dpi), 2.54f, 1e-4f);
    EXPECT_NEAR(guiCmToPixelsPhysical(2.54f), 100.0f, 1e-3f);
  }
  // Two sides whose sum does not fit an int.
  guiResetScreenScale();
  guiSetScreenScale(INT32_MAX, INT32_MAX, 100);
  EXPECT_NEAR(guiEffectiveDpi(), 100 * (1 + (INT32_MAX / 100.0 * 2.54 - 8) / 10), 1e4);
  // Later dpi values do not replace the first.
  guiSetScreenScale(300, 200, 400);
  EXPECT_FLOAT_EQ(guiPhysicalDpi(), 100.0f);
  guiResetScreenScale();
  EXPECT_FLOAT_EQ(guiPixelsToCm(10), 0.0f) << "no resolution yet converts nothing";

  struct Turn {
    int orientation;
    GUIScreen expected;  // width, height, dpi, safe x, y, w, h
  };
  GUIScreen s = screen(800, 600);
  s.safeX = 10, s.safeY = 20, s.safeWidth = 780, s.safeHeight = 560;
  s.navigationMode = 2;
  for (const Turn& t : {Turn{0, {800, 600, 100, 10, 20, 780, 560, 0, 0, 2}},
                        Turn{1, {600, 800, 100, 20, 10, 560, 780, 0, 0, 2}},
                        Turn{2, {800, 600, 100, 10, 20, 780, 560, 0, 0, 2}},
                        Turn{3, {600, 800, 100, 20, 10, 560, 780, 0, 0, 2}}}) {
    s.orientation = t.orientation;
    const GUIScreen g = guiUprightScreen(s);
    EXPECT_EQ(g.width, t.expected.width) << t.orientation;
    EXPECT_EQ(g.height, t.expected.height) << t.orientation;
    EXPECT_EQ(g.safeX, t.expected.safeX) << t.orientation;
    EXPECT_EQ(g.safeY, t.expected.safeY) << t.orientation;
    EXPECT_EQ(g.safeWidth, t.expected.safeWidth) << t.orientation;
    EXPECT_EQ(g.safeHeight, t.expected.safeHeight) << t.orientation;
    EXPECT_EQ(g.orientation, 0);
    EXPECT_EQ(g.navigationMode, 2);
  }
}

// What the application hooks saw.
struct Hooks {
  int redisplays = 0, leaves = 0, inits = 0, resizes = 0, resources = 0, idles = 0, shutdowns = 0;
  bool appHandlesKeys = false;
  std::string script;
};
Hooks hooks;

GUIControl* demo = nullptr;  // under the root after appInit

void installHooks() {
  hooks = Hooks();
  GUIServices& s = guiServices();
  s = GUIServices();
  s.postRedisplay = [] { hooks.redisplays++; };
  s.leaveMainLoop = [] { hooks.leaves++; };
  s.appSetupResources = [] { hooks.resources++; };
  s.appIdle = [] { hooks.idles++; };
  s.appResize = [] { hooks.resizes++; };
  s.appShutdown = [] { hooks.shutdowns++; };
  s.appKey = [](int key, int modifiers) { return hooks.appHandlesKeys || guiAppRoot()->key(key, modifiers); };
  s.appOpenFile = [](const std::string& text) { hooks.script += text; };
  s.appInit = [] {
    hooks.inits++;
    demo = new GUIControl();
    demo->color = 0xff00ff00;
    demo->setRect(10, 60, 20, 20);
    guiAppRoot()->addChild(demo);
    demo->decref();
  };
}

char programName[] = "gui";
char* programArgv[] = {programName, nullptr};

// Hooks installed, no screen scale yet, and guiInit with the screen.
void beginStartUp(const GUIScreen& s) {
  installHooks();
  guiResetScreenScale();
  guiEarlyInit(1, programArgv);
  guiInit(s, 1, programArgv);
}

// The window is 64 × 64; a 100 × 100 GUI shows its rows 36..99 there, GUI y at window row 99 - y.
TEST(GUIEntryPoints, StartUpFramesKeysAndShutdown) {
  setAppTime(50);
  beginStartUp(screen(50, 40));
  EXPECT_EQ(guiArgc(), 1);
  GUIPointerEvent e = guitest::pointer(1, 15, 65);
  EXPECT_EQ(guiPointerBegin(1, &e), 0) << "no root yet";
  EXPECT_FALSE(guiKey(27, 0));
  {
    LogCapture log;
    guiRender();
    guiRender();
    int waits = 0;
    for (const auto& entry : log.entries())
      if (entry.text.find("invalid size 50x40 - waiting for guiResize...") != std::string::npos) waits++;
    EXPECT_EQ(waits, 2) << log.text();
  }
  EXPECT_EQ(guiStartupState(), 2);
  EXPECT_EQ(hooks.resources, 1);
  EXPECT_EQ(guiIdle(), 2);
  EXPECT_EQ(hooks.idles, 0);

  // One side of 100 is enough; the resize before the root only replaces the start-up screen.
  guiResize(screen(100, 60));
  guiResize(screen(100, 100));
  guiRender();
  EXPECT_EQ(guiStartupState(), 3);
  EXPECT_EQ(guiAppRoot(), nullptr);
  EXPECT_EQ(hooks.resizes, 0);
  guiRender();
  ASSERT_EQ(guiStartupState(), 0);
  ASSERT_NE(guiAppRoot(), nullptr);
  EXPECT_EQ(hooks.inits, 1);
  EXPECT_FLOAT_EQ(guiAppRoot()->getWidth(), 100);
  EXPECT_EQ(guiIdle(), 0);
  EXPECT_EQ(hooks.idles, 1);
  // The splash covers the first seconds; let it go.
  StartupSplash::instance().fadeEnd = -1000;
  guiRender();

  // Drawn: the clear colour where no control is, the control's colour in its rectangle.
  const glwindow::Pixel clear = readPixel(50, 99 - 40), inside = readPixel(20, 99 - 70);
  EXPECT_NEAR(clear.r, 0xaa, 2);
  EXPECT_NEAR(clear.g, 0xaa, 2);
  EXPECT_NEAR(clear.b, 0xaa, 2);
  EXPECT_LT(inside.r, 10);
  EXPECT_GT(inside.g, 245);

  // Many invalidations in one frame ask once; the next frame makes a new request possible.
  hooks.redisplays = 0;
  demo->invalidate();
  demo->invalidate();
  guiAppRoot()->invalidate();
  EXPECT_EQ(hooks.redisplays, 1);
  guiRender();
  demo->invalidate();
  EXPECT_EQ(hooks.redisplays, 2);
  guiRender();

  // Pending textures: one loaded per frame, and each frame asks for the next.
  {
    LogCapture log;
    CTexture::get("missing_one");
    CTexture::get("missing_two");
    const int pending = CTexture::pendingCount();
    ASSERT_EQ(pending, 2);
    hooks.redisplays = 0;
    guiRender();
    EXPECT_EQ(CTexture::pendingCount(), 1);
    EXPECT_EQ(hooks.redisplays, 1);
    guiRender();
    EXPECT_EQ(CTexture::pendingCount(), 0);
    EXPECT_EQ(hooks.redisplays, 1) << "nothing waits any more";
  }

  // A resize once running applies at once (raised to 100); the root follows at the next render.
  guiResize(screen(120, 80));
  EXPECT_EQ(hooks.resizes, 1);
  EXPECT_EQ(guiCurrentScreen().height, 100);
  EXPECT_FLOAT_EQ(guiAppRoot()->getWidth(), 100);
  guiRender();
  EXPECT_FLOAT_EQ(guiAppRoot()->getWidth(), 120);
  guiResize(screen(100, 100));
  guiRender();

  // Escape: unhandled leaves the main loop, handled by the application does not.
  EXPECT_TRUE(guiKey(27, 0));
  EXPECT_EQ(hooks.leaves, 1);
  EXPECT_FALSE(guiKey('a', 0));
  hooks.appHandlesKeys = true;
  EXPECT_TRUE(guiKey(27, 0));
  EXPECT_EQ(hooks.leaves, 1);

  // A scheduled script runs at the next redraw; a newer text replaces the older.
  guiScheduleScript("first");
  guiScheduleScript("second");
  EXPECT_EQ(hooks.script, "");
  guiRender();
  EXPECT_EQ(hooks.script, "second");
  guiRender();
  EXPECT_EQ(hooks.script, "second");

  EXPECT_EQ(guiPointerBegin(1, &e), 1);
  EXPECT_EQ(guiPointerEnded(1, &e), 1);
  EXPECT_FALSE(guiIsVRAvailable());

  guiShutdown();
  EXPECT_EQ(hooks.shutdowns, 1);
  EXPECT_EQ(guiAppRoot(), nullptr);
  EXPECT_EQ(guiStartupState(), 1);
  guiServices() = GUIServices();
  setAppTime(-1);
}

// A window manager that maximises or tiles new windows resizes them in their
// first frames: the resize wins whatever start-up state it meets.
TEST(GUIEntryPoints, ResizeDuringStartUpFillsTheScreen) {
  struct Case {
    int initWidth, initHeight;
    int rendersBefore;  // renders between guiInit and the resize
    int stateAtResize;
  };
  for (const Case& c : {Case{320, 240, 0, 1}, Case{50, 40, 1, 2}, Case{320, 240, 1, 3}}) {
    beginStartUp(screen(c.initWidth, c.initHeight));
    for (int i = 0; i < c.rendersBefore; i++) guiRender();
    ASSERT_EQ(guiStartupState(), c.stateAtResize);
    guiResize(screen(640, 480));
    for (int i = 0; i < 4 && guiStartupState() != 0; i++) guiRender();
    ASSERT_EQ(guiStartupState(), 0) << c.stateAtResize;
    guiRender();
    EXPECT_EQ(guiCurrentScreen().width, 640) << c.stateAtResize;
    EXPECT_EQ(guiCurrentScreen().height, 480) << c.stateAtResize;
    ASSERT_NE(guiAppRoot(), nullptr);
    EXPECT_FLOAT_EQ(guiAppRoot()->getWidth(), 640) << c.stateAtResize;
    EXPECT_FLOAT_EQ(guiAppRoot()->getHeight(), 480) << c.stateAtResize;
    guiShutdown();
  }
  guiServices() = GUIServices();
}

// The shell renders only when a render would change something.
TEST(GUIEntryPoints, WantsAFrameOnlyWhenARenderWouldChangeSomething) {
  setAppTime(50);
  beginStartUp(screen(1, 1));
  EXPECT_TRUE(guiWantsFrame()) << "the start-up has not begun";
  guiRender();
  ASSERT_EQ(guiStartupState(), 2);
  EXPECT_FALSE(guiWantsFrame()) << "waiting for a usable size";
  guiResize(screen(100, 100));
  EXPECT_TRUE(guiWantsFrame()) << "a usable size came";
  for (int i = 0; i < 2; i++) guiRender();
  ASSERT_EQ(guiStartupState(), 0);
  EXPECT_TRUE(guiWantsFrame()) << "the splash fades";
  StartupSplash::instance().fadeEnd = -1000;
  guiRender();
  EXPECT_FALSE(guiWantsFrame()) << "nothing changes";

  demo->invalidate();
  EXPECT_TRUE(guiWantsFrame()) << "a control asked to be redrawn";
  guiRender();
  EXPECT_FALSE(guiWantsFrame());

  int calls = 0;
  GUICallbackRef call = GUIFunctionCallback::make([](const GUICallbackArg&, void* n) { ++*static_cast<int*>(n); }, &calls);
  guiCallLater(call, GUICallbackArg(), 0);
  EXPECT_TRUE(guiWantsFrame()) << "a call waits for the next redraw";
  guiRender();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(guiWantsFrame());
  guiCallLater(call, GUICallbackArg(), 1);
  EXPECT_FALSE(guiWantsFrame()) << "a timed call that is not due";
  setFixedStepRate(60);
  EXPECT_TRUE(guiWantsFrame()) << "a fixed-step clock moves only with frames";
  setFixedStepRate(0);
  setAppTime(51);
  EXPECT_TRUE(guiWantsFrame()) << "the timed call is due";
  guiRender();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(guiWantsFrame());

  guiShutdown();
  guiServices() = GUIServices();
  setAppTime(-1);
}

// The application may replace the root during its initialisation; the new one stays.
TEST(GUIEntryPoints, ApplicationRootReplacedDuringInitStays) {
  installHooks();
  static GUIRoot* replacement = nullptr;
  guiServices().appInit = [] {
    replacement = new AppGUIRoot(100, 100);
    guiSetAppRoot(replacement);
    replacement->decref();
  };
  char name[] = "gui";
  char* argv[] = {name, nullptr};
  guiEarlyInit(1, argv);
  guiInit(screen(100, 100), 1, argv);
  for (int i = 0; i < 3 && guiStartupState() != 0; i++) guiRender();
  EXPECT_EQ(guiStartupState(), 0);
  EXPECT_EQ(guiAppRoot(), replacement);
  guiRender();
  guiShutdown();
  guiServices() = GUIServices();
}

}  // namespace
