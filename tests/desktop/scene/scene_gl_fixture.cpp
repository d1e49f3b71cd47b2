// tests/desktop/scene/scene_gl_fixture.cpp - the scene tests' window, camera and failure snapshots.
#include "tests/desktop/scene/scene_gl_fixture.h"

#include "tests/desktop/render/gl_window_environment.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

// Brings GL to a known state before each scene test and saves the window after a failed one. SetUp
// opens the window, switches off what an earlier test may have left on, makes the pass current and
// places the camera through lookFrom. TearDown writes the picture first, because the pixels must
// be read before the window ends. writeWindowPPM reports failure by its result, and the test's
// outcome does not depend on it.
bool writeWindowPPM(const std::string& path) {
  const int w = glwindow::kWidth, h = glwindow::kHeight;
  std::vector<unsigned char> rgb(size_t(w * h * 3));
  // Rows must be packed without padding, since the buffer holds exactly w × h × 3 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", w, h);
  // GL rows start at the bottom, PPM rows at the top.
  for (int y = h - 1; y >= 0; y--) std::fwrite(&rgb[size_t(y * w * 3)], 1, size_t(w * 3), out);
  // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
  return std::fclose(out) == 0;
}

void SceneGL::SetUp() {
  window.begin();
  GLCTarget& gl = GLCTarget::instance();
  gl.useProgram(nullptr);
  for (GLenum capability : {GL_BLEND, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_LIGHTING,
                            GL_ALPHA_TEST, GL_FOG})
    gl.disable(capability);
  for (GLenum array : {GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY}) gl.disableClientState(array);
  pass.copySurface(window.surface);
  RenderPass::makeCurrent(&pass);
  resetDepthRange(0, 1);
  lookFrom({0, 0, 0}, {0, 0, -1});
  pass.beginFrame();
  // A new pass starts with 0 here, so scene tests differ from the default.
  pass.deferSorted = 1;
}

void keepWindowOfFailedTest() {
  if (!::testing::Test::HasFailure()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const char* tmp = std::getenv("ZYLO_TEST_TMP");
  // An empty variable counts like an unset one.
  const std::string dir = tmp && *tmp ? tmp : "/tmp";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/" + test->test_suite_name() + "." + test->name() + ".ppm";
  if (writeWindowPPM(path)) std::fprintf(stderr, "the window is in %s\n", path.c_str());
}

void SceneGL::TearDown() {
  keepWindowOfFailedTest();
  // The pass is a member of the fixture and dies with it, so it must not stay current.
  RenderPass::setCurrent(nullptr);
  window.end();
}

void SceneGL::lookFrom(const Vec3f& eye, const Vec3f& target) {
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.perspective(90, 1, 1, 100);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  // A camera turned about y only: yaw from the viewing direction.
  const Vec3f d = target - eye;
  // Looking along -z gives yaw 0, and a direction of (-1, 0, -1) gives 45°, a turn to the left.
  // The height difference is ignored, so a target above or below does not tilt the camera.
  const float yaw = std::atan2(-d.x, -d.z) * 180.0f / 3.14159265f;
  // The view matrix is the inverse of the camera's placement: turn by -yaw, then shift by -eye, in
  // this order.
  gl.rotatef(-yaw, 0, 1, 0);
  gl.translatef(-eye.x, -eye.y, -eye.z);
  // The frustum is read from the matrices just set, so this comes last.
  pass.frustum.update();
}
