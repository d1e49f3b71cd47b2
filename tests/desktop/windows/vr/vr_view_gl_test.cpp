// tests/desktop/windows/vr/vr_view_gl_test.cpp - the stereo view drawn: two eye images, each where its lens wants it.
#include "desktop/windows/vr/vr_view.h"

#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/render/gl/glc_target.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/desktop/render/shaded_fragments.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int W = glwindow::kWidth, H = glwindow::kHeight;

struct Blob {
  int count = 0;
  double meanX = 0, meanY = 0;
};

// The lit pixels of window columns [x0, x1).
Blob litIn(const std::vector<unsigned char>& rgba, int x0, int x1) {
  Blob b;
  for (int y = 0; y < H; y++)
    for (int x = x0; x < x1; x++) {
      const unsigned char* p = &rgba[size_t(y * W + x) * 4];
      if (p[0] + p[1] + p[2] < 60) continue;
      b.count++;
      b.meanX += x;
      b.meanY += y;
    }
  if (b.count) {
    b.meanX /= b.count;
    b.meanY /= b.count;
  }
  return b;
}

class VRViewGL : public ::testing::Test {
 protected:
  void SetUp() override {
    guiResetScreenScale();
    guiSetScreenScale(W, H, 127);  // 50 px per cm
    settings.zoom = 1;
    settings.sep = 0;
    settings.eyedist = 2.56f;  // lens centres 128 px apart: half the view
    camera.position = {0, 0, 100};
    view.drawEye = [this](int e) {
      eyesDrawn.push_back(e);
      static const float quad[12] = {-5, -5, 0, 5, -5, 0, -5, 5, 0, 5, 5, 0};
      GLCTarget& gl = GLCTarget::instance();
      gl.color4f(1, 1, 1, 1);
      gl.vertexPointer(3, GL_FLOAT, 0, quad);
      gl.enableClientState(GL_VERTEX_ARRAY);
      gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
      gl.disableClientState(GL_VERTEX_ARRAY);
    };
  }
  void TearDown() override { guiResetScreenScale(); }

  std::vector<unsigned char> draw() {
    glViewport(0, 0, W, H);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view.sizeChanged();
    view.render();
    glViewport(0, 0, W, H);
    std::vector<unsigned char> rgba(size_t(W * H * 4));
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  VRLensSettings settings;
  VRHead camera;
  VRView view{&settings, &camera};
  std::vector<int> eyesDrawn;
};

TEST_F(VRViewGL, TwoEyeImagesCentredInTheirHalves) {
  const std::vector<unsigned char> rgba = draw();
  EXPECT_EQ(eyesDrawn, (std::vector<int>{0, 1}));
  EXPECT_EQ(view.eye(1).x, W / 2);
  const Blob left = litIn(rgba, 0, W / 2), right = litIn(rgba, W / 2, W);
  ASSERT_GT(left.count, 20);
  ASSERT_GT(right.count, 20);
  EXPECT_LT(left.count, W * H / 8);  // a small square, not a filled eye
  EXPECT_NEAR(left.meanX, W / 4.0 - 0.5, 1.5);
  EXPECT_NEAR(right.meanX, 3 * W / 4.0 - 0.5, 1.5);
  EXPECT_NEAR(left.meanY, H / 2.0 - 0.5, 1.5);
  EXPECT_NEAR(left.count, right.count, 4);
}

TEST_F(VRViewGL, LensesFurtherApartMoveTheImagesOutwards) {
  settings.eyedist = 3.84f;  // 192 px: each lens centre 32 px outside its eye's centre
  const std::vector<unsigned char> rgba = draw();
  const Blob left = litIn(rgba, 0, W / 2), right = litIn(rgba, W / 2, W);
  ASSERT_GT(left.count, 20);
  ASSERT_GT(right.count, 20);
  EXPECT_NEAR(left.meanX, W / 4.0 - W / 8.0 - 0.5, 1.5);
  EXPECT_NEAR(right.meanX, 3 * W / 4.0 + W / 8.0 - 0.5, 1.5);
}

TEST_F(VRViewGL, SeparationShiftsEachEyesCamera) {
  settings.sep = 20;  // eye cameras at x = -10 and +10: the square moves the other way in each
  const std::vector<unsigned char> rgba = draw();
  const Blob left = litIn(rgba, 0, W / 2), right = litIn(rgba, W / 2, W);
  EXPECT_GT(left.meanX, W / 4.0 + 2);
  EXPECT_LT(right.meanX, 3 * W / 4.0 - 2);
  EXPECT_TRUE(view.lens().correct);  // the default k0, k1
  EXPECT_EQ(view.frameCount(), 1);
}

// The view keeps its own time: from its first frame, and between frames (for the rig's motion).
TEST_F(VRViewGL, FrameTimesCountFromTheFirstFrame) {
  struct Step { double clock; double since; float between; };
  const Step steps[] = {{100, 0, 0}, {100.25, 0.25, 0.25}, {101.25, 1.25, 1}};
  for (const Step& s : steps) {
    setAppTime(s.clock);
    draw();
    EXPECT_NEAR(view.time(), s.since, 1e-3) << s.clock;
    EXPECT_NEAR(view.frameSeconds(), s.between, 1e-3) << s.clock;
  }
  setAppTime(-1);
  EXPECT_EQ(view.frameCount(), 3);
}

// Each pass starts on cleared depth in its own eye: the later pass's far square shows through
// the earlier pass's near wall in both eyes, and the window's scissor state is left as it was.
TEST_F(VRViewGL, EveryPassStartsOnClearedDepthInBothEyes) {
  view.passCount = 2;
  view.drawEye = [this](int) {
    const bool wall = &view.drawingPass() == &view.passes[0];
    const float z = wall ? 80 : 0, r = wall ? 200 : 5;
    const float quad[12] = {-r, -r, z, r, -r, z, -r, r, z, r, r, z};
    GLCTarget& gl = GLCTarget::instance();
    gl.color4f(wall ? 1 : 0, wall ? 0 : 1, 0, 1);
    gl.vertexPointer(3, GL_FLOAT, 0, quad);
    gl.enableClientState(GL_VERTEX_ARRAY);
    gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.disableClientState(GL_VERTEX_ARRAY);
  };
  const std::vector<unsigned char> rgba = draw();
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  const auto pixel = [&](int x, int y) { return &rgba[size_t(y * W + x) * 4]; };
  for (int cx : {W / 4, 3 * W / 4}) {
    SCOPED_TRACE(cx);
    EXPECT_GT(pixel(cx, H / 2)[1], 200);  // the far square
    EXPECT_LT(pixel(cx, H / 2)[0], 50);
    EXPECT_GT(pixel(cx - W / 8, H / 2)[0], 200);  // the wall around it
  }
}

// The depth clears of both eyes and both passes are clears of memory, not fills that shade each pixel.
TEST_F(VRViewGL, TheEyesDepthClearsShadeNoPixel) {
  view.passCount = 2;
  view.drawEye = [](int) {};
  glViewport(0, 0, W, H);
  view.sizeChanged();
  const long long shaded = shadedFragments([&] { view.render(); });
  if (shaded < 0) GTEST_SKIP() << "the driver does not count shaded fragments";
  EXPECT_EQ(shaded, 0);
}

}  // namespace
