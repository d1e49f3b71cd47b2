// desktop/app/linux/glut_front_end.cpp - the front end's start-up, callbacks and developer keys.
#include "desktop/app/linux/glut_front_end.h"

#include "desktop/app/app_shell.h"
#include "desktop/app/glut_input.h"
#include "desktop/app/gui_recording.h"
#include "desktop/app/desktop_text_input.h"
#include "desktop/base/app_clock.h"
#include "desktop/base/app_start_log.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include "foundation/log/log.h"
#include "foundation/platform/clock.h"
#include "foundation/platform/platform.h"
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <algorithm>
#include <unistd.h>

namespace {

constexpr unsigned char KEY_ESCAPE = 27;

void sleepSeconds(double seconds) {
  if (seconds > 0) usleep(static_cast<useconds_t>(seconds * 1000 * 1000));
}

void installOnFirstDisplay(FrontEndState& s) {
  s.initialised = true;
  glutReshapeFunc(frontEndReshape);
  glutKeyboardFunc(frontEndKeyboard);
  installGlutCallbacks();
  if (!s.options.idleCallback) glutIdleFunc(nullptr);
  guiRecording().init(frontEndScreen(s.options, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)), s.argc,
                      s.argv);
  if (!s.options.openText.empty()) guiScheduleScript(s.options.openText);
}

// Keys nothing in the GUI took.
void developerKey(unsigned char key) {
  FrontEndState& s = frontEndState();
  switch (key) {
    case '@':
      appToggleFullScreen(s.fullScreen, s.screenWidth, s.screenHeight);
      break;
    case 'C':
      CTexture::purgeUnused();
      break;
    case 'M':
      if (guiServices().appLowMemory) guiServices().appLowMemory();
      break;
    case 'c':
      CTexture::printCache();
      break;
    case 'o':
      guiScheduleScript("testfile.txt");
      break;
    case '~':
      s.limiter.enabled = !s.limiter.enabled;
      break;
    default:
      break;
  }
}

}  // namespace

FrontEndState& frontEndState() {
  static FrontEndState s;
  return s;
}

void resetFrontEndState() { frontEndState() = FrontEndState(); }

void applyFrontEndOptions(const FrontEndOptions& o) {
  FrontEndState& s = frontEndState();
  s.options = o;
  s.limiter.enabled = o.frameLimiter;
  s.limiter.period = o.framePeriod;
  guiFontFamilies = o.fontFamilies;
  if (o.fixedRate > 0)
    setFixedStepRate(o.fixedRate);
  else if (o.fixedRate == 0)
    // A step of 0: the clock stands at the time it was started.
    setAppTime(appTime());
}

void frontEndDisplay() {
  FrontEndState& s = frontEndState();
  glutInputFrameShown();
  if (!s.initialised) installOnFirstDisplay(s);
  GUIRecording& gui = guiRecording();
  // A replay paces its frames itself; its wait is slept a frame period at a
  // time, so the window's events go on being served.
  if (gui.isReplaying()) {
    const double wait = gui.waitForFrame(getSystemWallTime());
    if (wait > 0) {
      sleepSeconds(std::min(wait, double(s.limiter.period)));
      appPostRedisplay();
      return;
    }
  }
  advanceFixedStep();
  const bool replaying = gui.isReplaying();
  const bool drawn = gui.render(getSystemWallTime());
  // Without the idle callback nothing else asks for frames, and the GUI's
  // start-up alone takes several, and so does a replay.
  if (!s.options.idleCallback && (guiWantsFrame() || replaying)) appPostRedisplay();
  if (!drawn) {
    appPostRedisplay();  // the frame ended without a render; the next goes on at once
    return;
  }
  glutSwapBuffers();
  if (!replaying) sleepSeconds(s.limiter.frameDone(getWallTime()));
}

void frontEndReshape(int width, int height) {
  // A minimised window has a zero side on some window managers.
  if (width == 0 || height == 0) return;
  guiRecording().resize(frontEndScreen(frontEndState().options, width, height));
}

void frontEndKeyboard(unsigned char key, int, int) {
  // The desktop has no on-screen keyboard: a field that asked for one gets the keys.
  if (desktopTextInput().keyPressed(key)) return;
  if (appTypeKey(key) || key == KEY_ESCAPE) return;
  developerKey(key);
}

int runFrontEnd(int argc, char** argv) {
  // The logger and the file system first: the recording and replay files open, and their messages show.
  if (guiServices().appEarlyInit) guiServices().appEarlyInit();
  appInstallFileSystem();
  guiRecording().earlyInit(argc, argv);
  // A replay told to quit that ended while starting leaves nothing to show.
  if (appMainLoopLeft()) {
    guiRecording().stopRecording();
    return 0;
  }
  logAppStart();
  glutInit(&argc, argv);
  setConsoleTitle("Console \xE2\x80\x93 Zylotica Animora");
  FrontEndState& s = frontEndState();
  s.argc = argc;
  s.argv = argv;
  s.screenWidth = glutGet(GLUT_SCREEN_WIDTH);
  s.screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
  FrontEndOptions options;
  options.width = s.screenWidth / 2;
  options.height = s.screenHeight / 2;
  parseFrontEndOptions(argc, argv, options);
  applyFrontEndOptions(options);

  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(options.width, options.height);
  glutInitWindowPosition((s.screenWidth - options.width) / 2, (s.screenHeight - options.height) / 2);
  glutCreateWindow(options.title.c_str());
  if (glewInit() != GLEW_OK) {
    logPrintf("FrontEnd", "run", LOG_ERROR, "glewInit failed");
    return 1;
  }
  if (!frontEndWindowFitsGL(options)) return 1;
  glutInputState().quit = appLeaveMainLoop;
  glutDisplayFunc(frontEndDisplay);
  glutCloseFunc(appCloseCallback);
  glutMainLoop();
  if (!appMainLoopLeft()) appLeaveMainLoop();
  guiRecording().stopRecording();
  guiShutdown();
  return 0;
}
