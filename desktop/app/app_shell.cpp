// desktop/app/app_shell.cpp - display, keyboard and the redisplay and main-loop services of the GLUT shell.
#include "desktop/app/app_shell.h"

#include "desktop/app/glut_input.h"
#include "desktop/app/gui_recording.h"
#include "desktop/app/process_hooks.h"
#include "desktop/app/typed_key.h"
#include "desktop/base/app_clock.h"
#include "desktop/base/frozen_file_system.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/render/texture/texture_loader.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/model_loader.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "foundation/platform/link_opener.h"
#include <GL/freeglut.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Set once by appLeaveMainLoop and not cleared here; from then on appPostRedisplay does nothing.
bool mainLoopLeft = false;
void (*frameHook)() = nullptr;

}  // namespace

void appReadOptions(int argc, char** argv) {
  // "-p0" turns pauseWhenIdle off and "-p1" turns it on; "-p" without a digit after it is skipped,
  // and the last match wins.
  for (int i = 1; i < argc; i++)
    if (std::strncmp(argv[i], "-p", 2) == 0 && std::isdigit(static_cast<unsigned char>(argv[i][2])))
      glutInputState().pauseWhenIdle = std::atoi(argv[i] + 2) != 0;
}

void appDisplayCallback() {
  glutInputFrameShown();
  if (!glutInputState().callbacksInstalled) installGlutCallbacks();
  advanceFixedStep();
  guiRender();
  // Runs between rendering and the buffer swap, so the hook still finds the finished frame in the
  // back buffer.
  if (frameHook) frameHook();
  glutSwapBuffers();
}

void appSetFrameHook(void (*hook)()) { frameHook = hook; }

bool appTypeKey(unsigned char key) {
  // GLUT defines the modifier state only inside an input callback, so this has to be reached from
  // one.
  const int modifiers = glutGetModifiers();
  GUIRecording& gui = guiRecording();
  bool taken = false;
  // The call stands left of the || so that each byte is delivered even after one was taken. For é,
  // 0xE9 becomes 0xC3 0xA9; with the operands swapped, taking 0xC3 would drop 0xA9 and split the
  // character.
  for (char byte : typedKeyUtf8(key)) taken = gui.keyPressed(static_cast<unsigned char>(byte), modifiers) || taken;
  return taken;
}

void appKeyboardCallback(unsigned char key, int, int) { appTypeKey(key); }

void appPostRedisplay() {
  if (mainLoopLeft) return;
  glutInputState().redisplayAsked = true;
  glutPostRedisplay();
}

void appToggleFullScreen(bool& fullScreen, int screenWidth, int screenHeight) {
  // Flipped first, so the test below sees the new state; leaving full screen on a 1920 by 1080
  // screen asks for a 960 by 540 window.
  fullScreen = !fullScreen;
  if (fullScreen)
    glutFullScreen();
  else
    glutReshapeWindow(screenWidth / 2, screenHeight / 2);
}

void appLeaveMainLoop() {
  // Set before GLUT is told to leave, so a redisplay asked for during the shutdown is already
  // ignored.
  mainLoopLeft = true;
  // A replay can end before the toolkit starts, and GLUT ends the process then.
  if (glutGet(GLUT_INIT_STATE)) glutLeaveMainLoop();
}

bool appMainLoopLeft() { return mainLoopLeft; }

void appInstallFileSystem() {
  if (VirtFILE::vfs) return;
  // Static because the file system chain is given its address and goes on using it after this
  // function returns.
  static StdioFileSystem disk;
  builtInFileSystem().setNext(&disk);
  VirtFILE::selectFileSystem(&builtInFileSystem());
}

void appSetupShellResources() {
  appInstallFileSystem();
  textureDirectory() = APP_TEXTURE_DIRECTORY;
  ModelCache::setModelDirectory(APP_MODEL_DIRECTORY);
  ModelCache::setRememberFailures(true);
  // The loader list only grows, and set-up may run again.
  static const bool loaderAdded = (ModelCache::addLoader(ModelLoader::loadFromFile), true);
  (void)loaderAdded;
}

void appInstallPlatformServices() {
  GUIServices& services = guiServices();
  services.postRedisplay = appPostRedisplay;
  services.leaveMainLoop = appLeaveMainLoop;
  services.openURL = openLink;
}
