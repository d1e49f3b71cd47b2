// tests/desktop/windows/vr/vr_app_crosshair_gl_test.cpp - the crosshair drawn: at each eye's centre, over nearer geometry, one apparent size for every depth range.
#include "desktop/windows/vr/vr_app_crosshair.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/windows/vr/vr_view.h"
#include "tests/desktop/render/gl_window_environment.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int W = glwindow::kWidth, H = glwindow::kHeight;
using Pixels = std::vector<unsigned char>;

// Green and blue are what tell the crosshair from the wall: both are bright in red, and pixels
// between the two limits count as neither.
bool white(const unsigned char* p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; }
bool red(const unsigned char* p) { return p[0] > 150 && p[1] < 100 && p[2] < 100; }

// The bounds start inside out, so the first pixel found sets both ends. With a count of 0 they
// mean nothing, which is why the tests assert the count before they read a centre or an extent.
struct Blob {
  int count = 0;
  int x0 = W, x1 = -1, y0 = H, y1 = -1;
  double centreX() const { return (x0 + x1) / 2.0; }
  double centreY() const { return (y0 + y1) / 2.0; }
};

// Searches columns from up to but not including to, over the full height, so (0, W / 2) and (W /
// 2, W) split the eyes without sharing a column. Rows come from glReadPixels and count from the
// bottom.
Blob find(const Pixels& rgba, int from, int to, bool (*is)(const unsigned char*)) {
  Blob b;
  for (int y = 0; y < H; y++)
    for (int x = from; x < to; x++) {
      if (!is(&rgba[size_t(y * W + x) * 4])) continue;
      b.count++;
      b.x0 = std::min(b.x0, x);
      b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y);
      b.y1 = std::max(b.y1, y);
    }
  return b;
}

// A stereo view looking down -z at a red wall near the eyes, each eye's image centred in its half.
class CrosshairGL : public ::testing::Test {
 protected:
  void SetUp() override {
    guiResetScreenScale();
    guiSetScreenScale(W, H, 127);
    settings.sep = 0;
    settings.zoom = 1;
    settings.eyedist = 2.56f;  // lens centres half the view apart
    auto* wall = new CMeshNode3D;
    CMesh* m = wall->getMesh();
    // Four corners in strip order, left then right on each row, 40 units in front of a camera at
    // the origin.
    m->positions = {{-100, -100, -40}, {100, -100, -40}, {-100, 100, -40}, {100, 100, -40}};
    m->primitive = GL_TRIANGLE_STRIP;
    m->twoSided = true;
    wall->setMaterialSpec("#ffff0000L0");
    scene.addChild(wall);
    view.scene = &scene;
  }
  void TearDown() override { guiResetScreenScale(); }

  Pixels draw() {
    Pixels rgba(size_t(W * H * 4));
    for (int i = 0; i < 2; i++) {  // the second frame has the texture loaded
      glViewport(0, 0, W, H);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      view.sizeChanged();
      view.render();
      CTexture::loadPending(-1);
    }
    glViewport(0, 0, W, H);
    // Rows are packed without padding, as the y * W + x indexing in find expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
  void addCrosshair() { scene.addChild(new VRAppGUI::Crosshair(view)); }

  // The view keeps the addresses of the settings and the camera, so both are declared before it.
  // The scene comes last and is destroyed first, while the view that the crosshair was built on
  // still exists.
  VRLensSettings settings;
  VRHead camera;
  VRView view{&settings, &camera};
  INode3D scene;
};

// The baseline for the other tests: the wall alone yields no white pixel, so white found there
// comes from the crosshair.
TEST_F(CrosshairGL, WithoutTheCrosshairOnlyTheWallShows) {
  const Pixels rgba = draw();
  EXPECT_EQ(find(rgba, 0, W, white).count, 0);
  EXPECT_GT(find(rgba, 0, W, red).count, W * H / 2);
}

TEST_F(CrosshairGL, EachEyeShowsItAtItsCentreOverTheNearerWall) {
  addCrosshair();
  const Pixels rgba = draw();
  const Blob eyes[2] = {find(rgba, 0, W / 2, white), find(rgba, W / 2, W, white)};
  for (int e = 0; e < 2; e++) {
    SCOPED_TRACE(e);
    ASSERT_GT(eyes[e].count, 50) << "drawn with the depth test off, 15000 behind a wall at 40";
    // Pixel columns are numbered from 0, so the middle of an eye 128 columns wide is 63.5, and
    // that of the second eye 191.5.
    EXPECT_NEAR(eyes[e].centreX(), W / 4.0 + e * W / 2.0 - 0.5, 1.5);
    EXPECT_NEAR(eyes[e].centreY(), H / 2.0 - 0.5, 1.5);
    EXPECT_LT(eyes[e].count, W * H / 8) << "a mark, not a filled eye";
  }
  EXPECT_NEAR(eyes[0].count, eyes[1].count, 8);
  EXPECT_GT(find(rgba, 0, W, red).count, W * H / 4) << "the wall around it";
}

TEST_F(CrosshairGL, ItsApparentSizeIsTheSameForEveryDepthRange) {
  addCrosshair();
  struct Range {
    float zNear, zFar;
  };
  std::vector<Blob> seen;
  for (const Range r : {Range{10, 30000}, Range{0.5f, 10}, Range{0.01f, 1000}}) {
    // The range is changed on the live view between draws, with the same crosshair node, so its
    // size must be worked out anew when drawing and not once when it is added.
    view.passes[0].zNear = r.zNear;
    view.passes[0].zFar = r.zFar;
    seen.push_back(find(draw(), 0, W / 2, white));
    ASSERT_GT(seen.back().count, 50) << r.zNear << ".." << r.zFar;
  }
  // Extents are compared with those of the first range and may differ by one pixel, for rounding
  // at the edges.
  for (const Blob& b : seen) {
    EXPECT_NEAR(b.x1 - b.x0, seen[0].x1 - seen[0].x0, 1);
    EXPECT_NEAR(b.y1 - b.y0, seen[0].y1 - seen[0].y0, 1);
  }
  // 128 × 256 eyes (aspect 0.5), fov 90: 0.6 × distance, which is 0.3 of the eye's height across.
  EXPECT_NEAR(seen[0].y1 - seen[0].y0 + 1, 0.6 * H / 2 * 0.5 * 2, 0.2 * H / 2);
}

TEST(CrosshairSize, GrowsWithTheDistanceAndSurvivesAZeroFieldOfViewOrAspect) {
  struct Case {
    float fov, aspect, distance;
    float expected;
  };
  // The half size is 0.3 * tan(fov / 2) * distance / aspect: at 90 degrees, aspect 2 and distance
  // 100 that is 0.3 * 1 * 100 / 2 = 15. The field of view is held between 1 and 179 degrees, since
  // the tangent is 0 at one end and unbounded at the other.
  const Case cases[] = {
      {90, 1, 100, 30},
      {90, 2, 100, 15},
      {90, 1, 200, 60},
      {90, 0, 100, 30},                                        // no aspect: as 1
      {0, 1, 100, float(0.3 * std::tan(M_PI / 360) * 100)},    // at least a degree
      {180, 1, 1, float(0.3 * std::tan(179 * M_PI / 360))},    // below a half turn
  };
  // The tolerance is relative, because the expected values run from about 0.26 to 60.
  for (const Case& c : cases)
    EXPECT_NEAR(VRAppGUI::Crosshair::halfSize(c.fov, c.aspect, c.distance), c.expected, 1e-3 * c.expected)
        << c.fov << " " << c.aspect << " " << c.distance;
}

}  // namespace
