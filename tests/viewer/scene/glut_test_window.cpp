// tests/viewer/scene/glut_test_window.cpp - the GLUT window made once for the binary, and reading its pixels back.
#include "tests/viewer/scene/glut_test_window.h"

#include "foundation/platform/fp_trap_guard.h"
#include "foundation/platform/leak_check_at_exit.h"
#include "viewer/scene/pixel_projection.h"
#include <GL/glut.h>
#include <vector>

namespace {

struct GlutWindow : ::testing::Environment {
  void SetUp() override {
    int argc = 1;
    char name[] = "viewer_scene_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(PixelWindow::W, PixelWindow::H);
    glutCreateWindow(name);
    checkLeaksAheadOfExitHandlers();
  }
  // GLUT closes the display from an exit handler, when the software driver's
  // compiler may already be torn down: leave it nothing to draw then.
  void TearDown() override { glFinish(); }
};
const auto* const window = ::testing::AddGlobalTestEnvironment(new GlutWindow);

}  // namespace

PixelWindow::PixelWindow() {
  glViewport(0, 0, W, H);
  beginPixelProjection(W, H);
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

PixelWindow::~PixelWindow() { endPixelProjection(); }

// Mesa's software rasterizer may divide by zero while it finishes a frame:
// the trap is held off for the driver's work.
int PixelWindow::redAt(int x, int y) {
  FPTrapGuard guard;
  glFinish();
  unsigned char rgba[4] = {};
  glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return rgba[0];
}

int PixelWindow::litIn(int x0, int x1, int y0, int y1) {
  FPTrapGuard guard;
  glFinish();
  std::vector<unsigned char> rgba(size_t(W * H * 4));
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  int lit = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) lit += rgba[size_t(((H - 1 - y) * W + x) * 4)] > 128;
  return lit;
}
