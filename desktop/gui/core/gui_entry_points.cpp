// desktop/gui/core/gui_entry_points.cpp - the GUI's start-up sequence, its frame, and what the shell's events reach.
#include "desktop/gui/core/gui_entry_points.h"

#include "desktop/base/app_clock.h"
#include "desktop/gui/core/app_gui_root.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/render/effects/startup_splash.h"
#include "desktop/render/font/font_size_registry.h"
#include "desktop/render/gl/gl_colors.h"
#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/gl_program.h"
#include "desktop/render/gl/gl_tester.h"
#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_loader.h"
#include "foundation/log/log.h"
#include "foundation/platform/clock.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Carries the GUI from start-up to shutdown with one shared GUIState. Before the GUI runs, guiInit
// and guiResize only record screens, and guiRender advances the start-up by a step per call,
// splash first and root after it. Once running, a frame applies a resize left over from the
// start-up, resets the GL state, fits the root to the screen and draws it, with the splash last.
// Keys and pointer events go to the root and are dropped before there is one. The application's
// hooks are optional, so each is tested before its call.
enum StartupState { RUNNING = 0, INITIAL = 1, WAITING_FOR_SIZE = 2, CREATING_ROOT = 3 };

constexpr float DEFAULT_FONT_CM = 0.5f;

struct GUIState {
  int startup = INITIAL;
  int argc = 0;
  char** argv = nullptr;
  // startupScreen is what the start-up will use, pendingScreen a resize not yet applied,
  // currentScreen the window as it is, and guiScreen the same screen turned upright, which the
  // root's size comes from.
  GUIScreen startupScreen, pendingScreen, currentScreen, guiScreen;
  bool resizePending = false;
  GUIRoot* root = nullptr;  // one reference
  RenderSurface screenPass;
  std::string scheduledScript;
  GUICallbackRef scheduledCall;
  uint32_t clearColor = GUI_CLEAR_COLOR;
};

GUIState& state() {
  static GUIState s;
  return s;
}

void takeScreen(const GUIScreen& screen) {
  GUIState& s = state();
  s.currentScreen = screen;
  s.guiScreen = guiUprightScreen(screen);
}

// The screen pass covers the whole window in the window's own orientation.
void sizeScreenPass() {
  GUIState& s = state();
  RenderSurface& pass = s.screenPass;
  RenderSurface::setCurrent(&pass);
  pass.setSize(s.currentScreen.width, s.currentScreen.height);
  pass.orientation = s.currentScreen.orientation;
  pass.sizeChanged();
  setViewport(0, 0, static_cast<float>(s.guiScreen.width), static_cast<float>(s.guiScreen.height));
}

// The pointer is cleared before the decref, so code run while the root is destroyed already sees
// no root.
void releaseRoot() {
  GUIState& s = state();
  if (!s.root) return;
  GUIRoot* root = s.root;
  s.root = nullptr;
  root->decref();
}

bool usableSize(const GUIScreen& screen) {
  return screen.width >= GUI_MIN_SCREEN_SIDE || screen.height >= GUI_MIN_SCREEN_SIDE;
}

// A usable size takes the first call through states 1 and 2 and ends it with the splash drawn; the
// root and appInit wait for the next call, so the splash comes before that work.
void startupStep() {
  GUIState& s = state();
  switch (s.startup) {
    case INITIAL:
      CTexture::forgetAll();
      if (guiServices().appSetupResources) guiServices().appSetupResources();
      // Moved on before the size is tested, so calls repeated while waiting do not set up the
      // resources again.
      s.startup = WAITING_FOR_SIZE;
      [[fallthrough]];
    case WAITING_FOR_SIZE: {
      const GUIScreen& screen = s.startupScreen;
      if (!usableSize(screen)) {
        logPrintf("", "guiInternalInit", LOG_INFO, "invalid size %dx%d - waiting for guiResize...", screen.width,
                  screen.height);
        return;
      }
      GLTester tester;
      tester.verifyCapabilities();
      tester.applyResults();
      s.startup = CREATING_ROOT;
      takeScreen(screen);
      guiSetScreenScale(s.guiScreen.width, s.guiScreen.height, screen.dpi);
      sizeScreenPass();
      StartupSplash::instance().draw(255);
      return;
    }
    case CREATING_ROOT: {
      // Set before the root and appInit, so a guiResize made from appInit is applied at once
      // instead of being left pending.
      s.startup = RUNNING;
      FontSizeRegistry::recreateAll(guiCmToPixels);
      auto* created = new AppGUIRoot(static_cast<float>(s.guiScreen.width), static_cast<float>(s.guiScreen.height),
                                     s.guiScreen.navigationMode);
      s.root = created;
      // The application may put its own root in place (guiSetAppRoot releases this one then).
      if (guiServices().appInit) guiServices().appInit();
      StartupSplash::instance().start();
      return;
    }
    default:
      return;
  }
}

void setUpGUIDrawing() {
  const GUIState& s = state();
  GLCTarget& gl = GLCTarget::instance();
  clearColorARGB(s.clearColor);
  RenderSurface::setCurrent(const_cast<RenderSurface*>(&s.screenPass));
  const float W = static_cast<float>(s.guiScreen.width), H = static_cast<float>(s.guiScreen.height);
  setViewport(0, 0, W, H);
  // glClear leaves the depth buffer alone while depth writes are masked, so they are on for the
  // clear and off again for the drawing, which does no depth test.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDepthMask(GL_FALSE);
  gl.disable(GL_DEPTH_TEST);
  gl.disable(GL_LIGHTING);
  gl.enable(GL_COLOR_MATERIAL);
  gl.colorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  gl.enable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  // Swapping bottom and top puts (0, 0) in the upper left corner with y growing downwards, the
  // same way pointer positions are counted.
  gl.ortho(0, W, H, 0, 0, 100000);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
}

void runScheduledScript(const GUICallbackArg&, void*) {
  if (guiServices().appOpenFile) guiServices().appOpenFile(state().scheduledScript);
}

}  // namespace

// The registry is emptied first, so a second call does not add the default font twice, and the
// application's hook comes last, so it can alter these defaults.
void guiEarlyInit(int, char**) {
  FontSizeRegistry::entries().clear();
  FontSizeRegistry::entries().push_back(FontSizeEntry{&defaultGuiFont, DEFAULT_FONT_CM, 0, false, false});
  textureDirectory() = "data/textures/";
  if (guiServices().appEarlyInit) guiServices().appEarlyInit();
}

void guiInit(const GUIScreen& screen, int argc, char** argv) {
  GUIState& s = state();
  s.argc = argc;
  s.argv = argv;
  s.startupScreen = screen;
}

void guiResize(const GUIScreen& screen) {
  GUIState& s = state();
  if (s.startup == RUNNING) {
    guiApplyResize(screen);
    return;
  }
  s.pendingScreen = screen;
  s.resizePending = true;
}

void guiApplyResize(const GUIScreen& screen) {
  GUIState& s = state();
  GUIScreen raised = screen;
  raised.width = std::max(raised.width, GUI_MIN_SCREEN_SIDE);
  raised.height = std::max(raised.height, GUI_MIN_SCREEN_SIDE);
  takeScreen(raised);
  sizeScreenPass();
  // Later descriptions' dpi is not used: the physical value stays the first one.
  if (guiSetScreenScale(s.guiScreen.width, s.guiScreen.height, static_cast<int>(guiPhysicalDpi())))
    FontSizeRegistry::recreateAll(guiCmToPixels);
  // Told last, when the scale and the fonts already match the new size. The root has not been
  // resized here; guiRender does that at the next frame.
  if (guiServices().appResize) guiServices().appResize();
}

void guiRender() {
  GUIState& s = state();
  CTexture::guiFrameCounter++;
  if (s.startup != RUNNING) {
    // Once the start-up screen has been taken (state 3), a later resize waits for the running GUI.
    if (s.resizePending && s.startup != CREATING_ROOT) {
      s.startupScreen = s.pendingScreen;
      s.resizePending = false;
    }
    startupStep();
    if (s.startup != RUNNING) return;
  }
  if (s.resizePending) {
    s.resizePending = false;
    guiApplyResize(s.pendingScreen);
  }
  setUpGUIDrawing();
  if (GUIRoot* root = s.root) {
    const float W = static_cast<float>(s.guiScreen.width), H = static_cast<float>(s.guiScreen.height);
    // Comparing rounded sizes keeps a fraction of a pixel from forcing a layout every frame: 800.4
    // against 800 counts as equal. A root put in by guiSetAppRoot gets its size here too.
    if (std::lround(root->getWidth()) != std::lround(W) || std::lround(root->getHeight()) != std::lround(H)) {
      root->setRect(root->getPosition().x, root->getPosition().y, W, H);
      root->setNeedsLayout();
    }
    root->draw();
  }
  StartupSplash::instance().update(getTimeSinceStart());
}

int guiIdle() {
  GUIState& s = state();
  if (s.startup != RUNNING) return s.startup;
  if (guiServices().appIdle) guiServices().appIdle();
  return RUNNING;
}

bool guiWantsFrame() {
  const GUIState& s = state();
  // Waiting for a usable size, only a resize moves the start-up on.
  if (s.startup != RUNNING) return s.startup != WAITING_FOR_SIZE || s.resizePending || usableSize(s.startupScreen);
  if (s.resizePending || StartupSplash::instance().showing()) return true;
  if (s.root && s.root->dirty) return true;
  // A fixed-step clock moves only with frames, so a waiting timed call needs them.
  const float now = getFixedStepRate() > 0 ? std::numeric_limits<float>::max() : guiClockNow();
  return guiCallsDue(now);
}

// Escape is the fallback: it leaves the main loop only if nobody used it, and counts as handled
// even without a leaveMainLoop hook.
bool guiKey(int key, int modifiers) {
  GUIState& s = state();
  if (!s.root) return false;
  bool handled;
  // Without an application key handler the root is offered the key directly.
  if (guiServices().appKey)
    handled = guiServices().appKey(key, modifiers);
  else
    handled = s.root->key(key, modifiers);
  if (handled) return true;
  if (key != kGuiKeyEscape) return false;
  if (guiServices().leaveMainLoop) guiServices().leaveMainLoop();
  return true;
}

int guiPointerBegin(int n, const GUIPointerEvent* events) {
  if (!state().root) return 0;
  state().root->pointerBegin(n, events);
  return 1;
}

int guiPointerMoved(int n, const GUIPointerEvent* events) {
  if (!state().root) return 0;
  state().root->pointerMoved(n, events);
  return 1;
}

int guiPointerEnded(int n, const GUIPointerEvent* events) {
  if (!state().root) return 0;
  state().root->pointerEnded(n, events);
  return 1;
}

int guiPointerCancelled(int n, const GUIPointerEvent* events) {
  if (!state().root) return 0;
  state().root->pointerCancelled(n, events);
  return 1;
}

// appShutdown runs while the root still exists, and the root goes before the textures and programs
// its controls may draw with. startupScreen is kept, so a later guiRender can start over from it
// without another guiInit.
void guiShutdown() {
  GUIState& s = state();
  CTexture::notifyGLRelease();
  if (guiServices().appShutdown) guiServices().appShutdown();
  releaseRoot();
  FontSizeRegistry::freeAll();
  CTexture::releaseAllGL();
  CTexture::clearCache();
  GLCTarget::instance().releaseFixedPrograms();
  GLNamedShaders::instance().clear();
  GLProgram::releaseAllGL();
  if (s.scheduledCall) guiCancelCall(s.scheduledCall, GUICallbackArg());
  s.scheduledCall = GUICallbackRef();
  s.resizePending = false;
  s.clearColor = GUI_CLEAR_COLOR;
  s.startup = INITIAL;
  if (RenderSurface::current() == &s.screenPass) RenderSurface::setCurrent(nullptr);
}

void guiSetClearColor(uint32_t argb) { state().clearColor = argb; }
uint32_t guiClearColor() { return state().clearColor; }

void guiScheduleScript(const std::string& text) {
  GUIState& s = state();
  // The callback reads scheduledScript when it runs, so without the cancel two queued calls would
  // open the new text twice. scheduledCall stays set after its call has run, so a set reference
  // does not mean that one is queued.
  if (s.scheduledCall) guiCancelCall(s.scheduledCall, GUICallbackArg());
  s.scheduledScript = text;
  s.scheduledCall = GUIFunctionCallback::make(runScheduledScript);
  guiCallLater(s.scheduledCall, GUICallbackArg(), 0);
}

bool guiIsVRAvailable() { return guiServices().vrAvailable && guiServices().vrAvailable(); }

int guiStartupState() { return state().startup; }
GUIRoot* guiAppRoot() { return state().root; }

// The new root is counted and stored before the old one is released, so the state never points to
// a destroyed root. Null is accepted and leaves the GUI without a root: frames then show the clear
// colour and the splash, and events are ignored.
void guiSetAppRoot(GUIRoot* root) {
  GUIState& s = state();
  if (root == s.root) return;
  if (root) root->incref();
  GUIRoot* previous = s.root;
  s.root = root;
  if (previous) previous->decref();
}

// The reference is to the live state, so its values change with the next resize.
const GUIScreen& guiCurrentScreen() { return state().currentScreen; }
const GUIScreen& guiUprightCurrentScreen() { return state().guiScreen; }
const char* const* guiArgv() { return state().argv; }
int guiArgc() { return state().argc; }
