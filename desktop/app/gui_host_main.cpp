// desktop/app/gui_host_main.cpp - zylo_gui_host, a GLUT window showing the demo screen.
//
// "-frames N -ppm FILE" (for tests) renders N frames, writes the last one as
// a binary PPM and quits; it skips the start-up splash. "-p0" keeps the idle sleep off.
// "-script FILE" runs the file in the script lab (script_lab.h) over the demo screen.
// The log goes to standard output; bad options, an unwritten picture and an
// error of the script end the program with status 1.
#include "desktop/app/app_shell.h"
#include "desktop/app/demo_screen.h"
#include "desktop/app/glut_input.h"
#include "desktop/app/process_hooks.h"
#include "desktop/app/script_lab.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_screen.h"
#include "desktop/render/effects/startup_splash.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_stdout.h"
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int WINDOW_WIDTH = 320, WINDOW_HEIGHT = 240, WINDOW_DPI = 96;

int framesLeft = -1;  // -1: run until closed
std::string ppmPath;
bool ppmFailed = false;

bool writePPM(const std::string& path, int w, int h) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    logPrintf("GUIHost", "writePPM", LOG_ERROR, "cannot write \"%s\"", path.c_str());
    return false;
  }
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  // GL rows start at the bottom; PPM rows at the top.
  for (int y = h - 1; y >= 0; y--) std::fwrite(&pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 3], 1, static_cast<size_t>(w) * 3, f);
  const bool written = !std::ferror(f);
  if (std::fclose(f) != 0 || !written) {
    logPrintf("GUIHost", "writePPM", LOG_ERROR, "cannot write \"%s\"", path.c_str());
    return false;
  }
  return true;
}

void countFrame() {
  if (framesLeft < 0 || guiStartupState() != 0) return;
  // A picture of the screen, not of the start-up splash.
  StartupSplash::instance().fadeEnd = 0;
  // The picture is of the N-th frame even when nothing on the screen changes.
  if (--framesLeft > 0) {
    appPostRedisplay();
    return;
  }
  if (!ppmPath.empty()) ppmFailed = !writePPM(ppmPath, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  appLeaveMainLoop();
}

GUIScreen windowScreen(int w, int h) {
  GUIScreen s;
  s.width = w;
  s.height = h;
  s.dpi = WINDOW_DPI;
  s.safeWidth = w;
  s.safeHeight = h;
  return s;
}

void reshape(int w, int h) {
  guiResize(windowScreen(w, h));
  appPostRedisplay();
}

// Takes "-frames" and "-ppm"; false, with the reason logged, when they cannot be used.
bool readHostOptions(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    const bool frames = std::strcmp(argv[i], "-frames") == 0, ppm = std::strcmp(argv[i], "-ppm") == 0;
    if (!frames && !ppm) continue;
    if (i + 1 >= argc) {
      logPrintf("GUIHost", "main", LOG_ERROR, "%s needs a value", argv[i]);
      return false;
    }
    const char* value = argv[++i];
    if (ppm) {
      ppmPath = value;
      continue;
    }
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(value, &end, 10);
    if (end == value || *end != 0 || errno != 0 || n < 1 || n > INT_MAX) {
      logPrintf("GUIHost", "main", LOG_ERROR, "-frames needs a whole number of at least 1, not \"%s\"", value);
      return false;
    }
    framesLeft = static_cast<int>(n);
  }
  if (!ppmPath.empty() && framesLeft < 0) {
    logPrintf("GUIHost", "main", LOG_ERROR, "-ppm needs -frames: the picture is of the last frame");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  LoggerToStdout console(LOGGER_ENABLE);
  glutInit(&argc, argv);
  if (!readHostOptions(argc, argv) || !scriptLabReadOptions(argc, argv)) return 1;
  appReadOptions(argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
  glutCreateWindow("zylo_gui_host");
  if (glewInit() != GLEW_OK) {
    logPrintf("GUIHost", "main", LOG_ERROR, "glewInit failed");
    return 1;
  }
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  appInstallPlatformServices();
  installDemoScreen();
  installScriptLab();
  glutInputState().quit = appLeaveMainLoop;
  guiEarlyInit(argc, argv);
  guiInit(windowScreen(WINDOW_WIDTH, WINDOW_HEIGHT), argc, argv);
  appSetFrameHook(countFrame);
  glutDisplayFunc(appDisplayCallback);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(appKeyboardCallback);
  // Start-up takes several renders; the idle callback keeps them coming once installed.
  glutIdleFunc([] { appPostRedisplay(); });
  glutMainLoop();
  scriptLabShutdown();
  guiShutdown();
  return ppmFailed || scriptLabFailed() ? 1 : 0;
}
