// tests/desktop/scene/scene_gl_fixture.h - SceneGL, the fixture of scene tests: the test window behind a current render pass with a perspective camera.
//
// The camera sits at the origin looking along −z with a 90° field of view
// (near 1, far 100), so a point (x, y, −d) shows at window pixel
// (32 + 32·x/d, 32 − 32·y/d). A test that failed leaves the window as a PPM
// in $ZYLO_TEST_TMP, named after it.
#pragma once

#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/depth_range.h"
#include "desktop/scene/render_pass.h"
#include "tests/desktop/render/window_pixels.h"
#include <gtest/gtest.h>
#include <string>

// Writes the window's back buffer as a binary PPM; false when the file cannot be written.
bool writeWindowPPM(const std::string& path);
// After a failed test: the window as $ZYLO_TEST_TMP/<suite>.<test>.ppm.
void keepWindowOfFailedTest();

class SceneGL : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Projection and camera into the GL emulation, then the frustum read from them.
  void lookFrom(const Vec3f& eye, const Vec3f& target);
  static uint32_t colourAt(int x, int y) { return WindowPixels::colourAt(x, y); }

  WindowPixels window;
  RenderPass pass;
};
