// tests/viewer/gl_test_window.cpp - the GL context of the viewer's GL tests: one GLUT window and reading its pixels back.
#include "tests/viewer/gl_test_window.h"

#include "foundation/platform/leak_check_at_exit.h"
#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace viewertest {

namespace {

class Window : public ::testing::Environment {
 public:
  void SetUp() override {
    int argc = 1;
    char name[] = "viewer_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(SIZE, SIZE);
    glutCreateWindow(name);
    checkLeaksAheadOfExitHandlers();
    glReadBuffer(GL_BACK);
  }
};

[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new Window);

}  // namespace

Pixel readPixel(int x, int y) {
  Pixel p{};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}

}  // namespace viewertest
