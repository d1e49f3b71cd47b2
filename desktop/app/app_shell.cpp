// desktop/app/app_shell.cpp - display, keyboard and the redisplay and main-loop services of the GLUT shell.
#include "desktop/app/app_shell.h"

#include "desktop/app/glut_input.h"
#include "desktop/app/process_hooks.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool mainLoopLeft = false;
void (*frameHook)() = nullptr;

// Linux has no browser hand-over yet.
int appOpenURL(const std::string& url) {
  std::printf("openURL(\"%s\") - not implemented\n", url.c_str());
  return 0;
}

}  // namespace

void appReadOptions(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i++)
    if (std::strcmp(argv[i], "-p") == 0) glutInputState().pauseWhenIdle = std::atoi(argv[i + 1]) != 0;
}

void appDisplayCallback() {
  GlutInputState& s = glutInputState();
  s.redisplayAsked = false;
  s.idleCount = 0;
  s.sleeping = false;
  if (!s.callbacksInstalled) installGlutCallbacks();
  advanceFixedStep();
  guiRender();
  if (frameHook) frameHook();
  glutSwapBuffers();
}

void appSetFrameHook(void (*hook)()) { frameHook = hook; }

void appKeyboardCallback(unsigned char key, int, int) { guiKey(key, glutGetModifiers()); }

void appPostRedisplay() {
  if (mainLoopLeft) return;
  glutInputState().redisplayAsked = true;
  glutPostRedisplay();
}

void appLeaveMainLoop() {
  mainLoopLeft = true;
  glutLeaveMainLoop();
}

bool appMainLoopLeft() { return mainLoopLeft; }

void appInstallPlatformServices() {
  GUIServices& services = guiServices();
  services.postRedisplay = appPostRedisplay;
  services.leaveMainLoop = appLeaveMainLoop;
  services.openURL = appOpenURL;
}
