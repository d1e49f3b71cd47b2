// desktop/windows/windows_start_up.cpp - the edition's start-up steps in their order.
#include "desktop/windows/windows_start_up.h"

#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_shell.h"
#include "desktop/app/front_end_options.h"
#include "desktop/base/app_start_log.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/windows/gl_capability_check.h"
#include "desktop/windows/platform/win32_console.h"
#include "desktop/windows/platform/win32_screen.h"
#include "desktop/windows/platform/win32_text.h"
#include "desktop/windows/windows_directories.h"
#include "desktop/windows/windows_front_end.h"
#include "foundation/files/app_filesystem.h"
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <cstdio>

// Brings the program from process settings to a running GLUT main loop and back out to an exit
// status. The shared WindowsFrontEnd object carries the arguments, screen size and options from
// step to step. Each step relies on earlier ones: GLUT must be initialised before the screen is
// measured, and the window must exist before GLEW can load. screenDotsPerInch supplies the
// resolution stored before the options are read.
int screenDotsPerInch() {
  win32::HDC screen = win32::GetDC(nullptr);
  if (!screen) return 100;
  const int dpi = (win32::GetDeviceCaps(screen, win32::LOGPIXELSY) + win32::GetDeviceCaps(screen, win32::LOGPIXELSX)) / 2;
  win32::ReleaseDC(nullptr, screen);
  return dpi;
}

int runVivarion(int argc, char** argv) {
  WindowsFrontEnd& s = windowsFrontEnd();
  // Windows may report scaled screen sizes and resolution to a process that is not DPI aware, so
  // this precedes every measurement.
  win32::SetProcessDPIAware();
  s.redrawOnResize = true;
  // The GUI's early entry registers the default GUI font; the application's
  // early hook, run from it, sets the "C" locale and the logger.
  guiEarlyInit(argc, argv);
  win32::SetConsoleOutputCP(win32::CP_UTF8);
  appFilesystem().setDefaultChoice(chooseRunningProgramDirectories);
  appInstallFileSystem();
  logAppStart('W');
  glutInit(&argc, argv);
  // glutInit may take its own arguments out of argc and argv, so what is stored here is what it
  // left.
  s.argc = argc;
  s.argv = argv;
  win32::SetConsoleTitleW(win32::utf8ToWide("Console \xE2\x80\x93 Zylotica Animora").c_str());

  s.screenWidth = glutGet(GLUT_SCREEN_WIDTH);
  s.screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
  FrontEndOptions& o = s.options;
  // These values are in place before readWindowsOptions runs, so a setting it leaves alone keeps
  // them. A 1920 x 1080 screen gives a 960 x 540 window, placed at (480, 270) below.
  o.width = s.screenWidth / 2;
  o.height = s.screenHeight / 2;
  o.dpi = screenDotsPerInch();
  readWindowsOptions(argc, argv);

  // By default freeglut ends the process when the window is closed; with this option glutMainLoop
  // returns and the shutdown steps after it can run.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
  glutInitWindowSize(o.width, o.height);
  glutInitWindowPosition((s.screenWidth - o.width) / 2, (s.screenHeight - o.height) / 2);
  glutCreateWindow(o.title.c_str());
  // glewInit needs a current GL context, which glutCreateWindow has just made.
  const GLenum glew = glewInit();
  if (glew != GLEW_OK) {
    std::fprintf(stderr, "Error: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    return 1;
  }
  if (!checkGLCapabilities(glewExtensionSupported, stderr)) return 1;
  if (!frontEndWindowFitsGL(o)) return 1;

  glutDisplayFunc(windowsDisplay);
  glutCloseFunc(windowsClose);
  glutMainLoop();
  // The two flags keep the leave and shutdown steps from running again here when they are already
  // marked as done.
  if (!appMainLoopLeft()) appLeaveMainLoop();
  if (!s.guiQuit) guiShutdown();
  return 0;
}
