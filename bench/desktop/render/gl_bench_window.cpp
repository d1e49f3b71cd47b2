// bench/desktop/render/gl_bench_window.cpp - opening the benchmark window and GLEW.
#include "bench/desktop/render/gl_bench_window.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>

void ensureBenchWindow(int width, int height) {
  // The static's initialiser runs once, so later calls do nothing and their size is ignored.
  static bool open = [&] {
    int argc = 1;
    char name[] = "desktop_render_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(width, height);
    glutCreateWindow(name);
    // GLEW needs a current GL context, which creating the window provides, so this cannot move up.
    if (glewInit() != GLEW_OK) {
      std::fprintf(stderr, "glewInit failed\n");
      std::abort();
    }
    return true;
  }();
  (void)open;
}
