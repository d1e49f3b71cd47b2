// tests/desktop/render/gl_window_environment.cpp - opens the test window before the first test.
#include "tests/desktop/render/gl_window_environment.h"

#include "foundation/platform/leak_check_at_exit.h"
#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace glwindow {

namespace {

// Opens the window that gives the tests their GL context, then sets up GLEW, which needs that
// context to be current, and aborts if it fails. Reading is set to the back buffer, where tests
// draw without swapping.
class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    int argc = 1;
    char name[] = "desktop_render_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(kWidth, kHeight);
    glutCreateWindow(name);
    checkLeaksAheadOfExitHandlers();
    GLenum glew = glewInit();
    if (glew != GLEW_OK) {
      std::fprintf(stderr, "glewInit failed: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glew)));
      std::abort();
    }
    glViewport(0, 0, kWidth, kHeight);
    glReadBuffer(GL_BACK);
  }
};

// Registered during static initialisation, before the tests run; googletest takes ownership of the
// object.
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

Pixel readPixel(int x, int y) {
  Pixel p{};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}

}  // namespace glwindow
