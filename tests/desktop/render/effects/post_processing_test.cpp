// tests/desktop/render/effects/post_processing_test.cpp - the post-processing stage under Mesa: target sizes, the distortion grid, effects read back.
#include "desktop/render/effects/post_processing.h"

#include "desktop/base/frozen_file_system.h"
#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/render_tex.h"
#include "foundation/files/virt_file.h"
#include "foundation/log/log.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;

// Drives the post-processing stage in a real GL window and judges it by target sizes, mesh
// contents and pixels read back. Between begin() and end() an active stage sends drawing to its
// own target, and the current surface takes on that target's size. end() draws the result back
// tinted, unless manualApply leaves that to apply(). The fixture owns the current surface, and
// every test picks its size through useSize(). The GL context and the selected file system outlive
// a test, so TearDown() puts both back.
class PostProcessingStage : public ::testing::Test {
 protected:
  void SetUp() override {
    VirtFILE::selectFileSystem(&builtInFileSystem());
    RenderSurface::setCurrent(&pass);
    useSize(kWidth, kHeight, 0);
  }
  // The surface is a member of the fixture, so the current-surface pointer has to be cleared
  // before the fixture is destroyed. The bound framebuffer and RenderTex::currentFramebuffer are
  // reset together so that GL and the recorded binding agree for the next test.
  void TearDown() override {
    GLCTarget::instance().useProgram(nullptr);
    RenderSurface::setCurrent(nullptr);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    RenderTex::currentFramebuffer = 0;
    glViewport(0, 0, kWidth, kHeight);
    VirtFILE::selectFileSystem(nullptr);
  }
  // Odd orientations are quarter turns: the surface keeps w x h while the viewport gets the sides
  // swapped. useSize(601, 801, 1) therefore gives a viewport of 801 x 601.
  void useSize(int w, int h, int orientation) {
    pass.orientation = orientation;
    pass.setSize(w, h);
    setViewport(0, 0, float(orientation & 1 ? h : w), float(orientation & 1 ? w : h));
  }
  // A white scene drawn through the stage onto a black window.
  glwindow::Pixel drawWhiteScene(PostProcessing& stage, int x = kWidth / 2, int y = kHeight / 2) {
    // Black goes into the window first, so light in the pixel read back can only have come through
    // the stage. The white scene is nothing but the stage's own clear colour; no geometry is drawn
    // between begin() and end().
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stage.clearColor = 0xffffffff;
    stage.begin(0);
    EXPECT_TRUE(stage.active);
    stage.end();
    return glwindow::readPixel(x, y);
  }
  RenderSurface pass;
};

TEST_F(PostProcessingStage, TargetSizesAndWhenItRedirects) {
  PostProcessing stage;
  stage.keepAlpha = true;
  stage.powerOfTwo = true;
  stage.begin(0);
  EXPECT_FALSE(stage.active) << "keepAlpha and powerOfTwo alone do not redirect";
  EXPECT_EQ(stage.target(0), nullptr);

  struct Case {
    bool powerOfTwo;
    int orientation;
    int w, h;  // the target
  };
  // Half of 801 x 601 is 400.5 x 300.5, and the fractions are dropped to give 400 x 300. With
  // powerOfTwo both sides become 512, the next power above 400 and above 300.
  for (const Case& c : {Case{false, 0, 400, 300}, Case{true, 0, 512, 512}, Case{false, 1, 400, 300}}) {
    PostProcessing s;
    s.scale = 0.5f;
    s.powerOfTwo = c.powerOfTwo;
    // Splits the work in two: end() makes the stage inactive, and the drawing back waits for
    // apply(0). The surface's own size and orientation are checked after that second call.
    s.manualApply = true;
    useSize(801, 601, c.orientation);
    // The turned surface is 601 x 801 but its viewport is 801 x 601, so the expected target is
    // again 400 x 300: it follows the viewport, not the surface's upright size.
    if (c.orientation == 1) useSize(601, 801, 1);
    s.begin(0);
    ASSERT_TRUE(s.active);
    ASSERT_NE(s.target(0), nullptr);
    EXPECT_EQ(s.target(0)->width, c.w) << c.powerOfTwo << " " << c.orientation;
    EXPECT_EQ(s.target(0)->height, c.h) << c.powerOfTwo << " " << c.orientation;
    EXPECT_EQ(pass.width, c.w) << "the pass has the target's size while redirected";
    EXPECT_EQ(pass.orientation, 0);
    s.end();
    EXPECT_FALSE(s.active);
    s.apply(0);
    EXPECT_EQ(pass.orientation, c.orientation) << "its own values again afterwards";
    EXPECT_EQ(pass.width, c.orientation == 1 ? 601 : 801);
  }
  // Preparing for -1 makes targetCount targets.
  PostProcessing all;
  // This stage has no effect and no scale set, so redirecting is asked for outright.
  all.forceRedirect = true;
  all.targetCount = 3;
  all.manualApply = true;
  useSize(kWidth, kHeight, 0);
  all.begin(-1);
  EXPECT_NE(all.target(2), nullptr);
  EXPECT_EQ(all.target(3), nullptr);
  all.end();
  LogCapture log;
  // With three targets the valid indices are 0 to 2. Index 6 must leave the stage inactive and log
  // an error; the capture is created before the call so that it sees the message.
  all.begin(6);
  EXPECT_FALSE(all.active);
  EXPECT_TRUE(log.has("PostProcessing", "begin", LOG_ERROR));
}

TEST_F(PostProcessingStage, DistortionGridFitsLargeAndTinyViewports) {
  PostProcessing stage;
  struct Case {
    float w, h;
    int columns, rows;
  };
  // There is one column or row for each full 10 pixels, so 805 x 605 gives 80 x 60, but sides of
  // 19 and 15 give 0 rather than 1. Each side is counted on its own: 19 x 400 still reports 40
  // rows. The 256 x 256 grid has 257 * 257 = 66049 vertices, more than 16-bit indices can address.
  for (const Case& c : {Case{805, 605, 80, 60}, Case{3840, 2160, 384, 216}, Case{2560, 2560, 256, 256},
                        Case{19, 400, 0, 40}, Case{15, 15, 0, 0}}) {
    // Starting at -1 makes a count that meshGrid() left unwritten fail the comparison.
    int columns = -1, rows = -1;
    PostProcessing::meshGrid(c.w, c.h, columns, rows);
    EXPECT_EQ(columns, c.columns) << c.w;
    EXPECT_EQ(rows, c.rows) << c.h;
    const bool built = stage.buildMesh(c.w, c.h);
    // The mesh object exists even when nothing could be built. The stage is shared by all cases,
    // so the 19 x 400 case also proves that a failed build empties the indices left by the 2560 x
    // 2560 one.
    const DistortionMesh& m = *stage.distortionMesh();
    EXPECT_EQ(built, c.columns > 0 && c.rows > 0) << c.w;
    if (!built) {
      EXPECT_TRUE(m.indices.empty());
      continue;
    }
    const size_t vertices = size_t(c.columns + 1) * size_t(c.rows + 1);
    ASSERT_EQ(m.vertices.size(), vertices) << c.w;
    // One strip covers the grid, with two indices per vertex column in each row of cells: 81 * 2 =
    // 162 a row for 805 x 605, and 60 rows make 9720.
    ASSERT_EQ(m.indices.size(), size_t(c.rows) * size_t(c.columns + 1) * 2) << c.w;
    // Every index names a vertex, and the last row's far corner is reached: nothing wraps at 65536.
    EXPECT_EQ(*std::max_element(m.indices.begin(), m.indices.end()), vertices - 1) << c.w;
    for (const DistortionMesh::Vertex& v : m.vertices) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  }
  // Without distortion the grid is the rectangle itself, v upwards; the strip turns at the rows' ends.
  stage.buildMesh(805, 605);
  const DistortionMesh& m = *stage.distortionMesh();
  EXPECT_NEAR(m.vertices[0].x, 0, 1e-3);
  EXPECT_NEAR(m.vertices[0].y, 605, 1e-3);
  EXPECT_NEAR(m.vertices.back().x, 805, 1e-3);
  EXPECT_NEAR(m.vertices.back().y, 0, 1e-3);
  // A vertex's index is row * 81 + column, so the strip opens with column 0 of rows 0 and 1. Index
  // 161, row 1 at column 80, ends the first pair of rows and also begins the next. The repeat
  // makes triangles without area, which lets the strip turn round without a restart.
  EXPECT_EQ(m.indices[0], 0u);
  EXPECT_EQ(m.indices[1], 81u);
  EXPECT_EQ(m.indices[160], 80u) << "first pair's end: column 80";
  EXPECT_EQ(m.indices[161], 161u);
  EXPECT_EQ(m.indices[162], 161u) << "the second pair starts at column 80 going left";
  EXPECT_EQ(m.indices[163], 161u + 81u);
  EXPECT_EQ(m.indices[164], 160u);
  // Barrel distortion pulls the corners in.
  stage.distortionK1 = 0.5f;
  stage.buildMesh(805, 605);
  // Vertex 0 lies at x 0 when undistorted, so the sign of its x shows which way the corner moved.
  EXPECT_GT(stage.distortionMesh()->vertices[0].x, 10);
  stage.distortionAdditive = true;
  stage.buildMesh(805, 605);
  EXPECT_LT(stage.distortionMesh()->vertices[0].x, -10) << "the additive formula pushes them out";
}

TEST_F(PostProcessingStage, EffectsDrawTheTargetBackTinted) {
  struct Case {
    const char* what;
    bool blur, distortion, alphaFromColor;
    int viewport;
  };
  for (const Case& c : {Case{"plain", false, false, false, kWidth}, Case{"blur", true, false, false, kWidth},
                        Case{"distortion", false, true, false, kWidth},
                        Case{"distortion too small for a cell: the plain quad", false, true, false, 16}}) {
    PostProcessing stage;
    // White multiplied by this tint leaves full green and no red or blue. An untinted scene would
    // show red, and a stage that drew nothing would leave the window black.
    stage.tint = 0xff00ff00;
    stage.forceRedirect = true;
    stage.blur = c.blur;
    stage.distortion = c.distortion;
    useSize(c.viewport, c.viewport, 0);
    const glwindow::Pixel p = drawWhiteScene(stage, c.viewport / 2, c.viewport / 2);
    EXPECT_LT(p.r, 10) << c.what;
    EXPECT_GT(p.g, 245) << c.what;
    EXPECT_LT(p.b, 10) << c.what;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
    if (c.blur) {
      ASSERT_TRUE(stage.blurPrograms.horizontal);
      EXPECT_EQ(stage.blurPrograms.horizontal->status, GLProgram::LINKED);
    }
  }
  // An unchanged viewport reuses the mesh until distortionChanged is set.
  PostProcessing stage;
  stage.distortion = true;
  useSize(kWidth, kHeight, 0);
  drawWhiteScene(stage);
  ASSERT_NE(stage.distortionMesh(), nullptr);
  // A rebuild writes 0 here, so the 7 serves as a marker: it survives only while the same mesh is
  // used again.
  stage.mesh->vertices[0].u = 7;
  drawWhiteScene(stage);
  EXPECT_EQ(stage.mesh->vertices[0].u, 7) << "reused";
  // The flag is a one-time request. The stage clears it after rebuilding, so later frames go back
  // to reusing the mesh.
  stage.distortionChanged = true;
  drawWhiteScene(stage);
  EXPECT_EQ(stage.mesh->vertices[0].u, 0) << "rebuilt";
  EXPECT_FALSE(stage.distortionChanged);
}

}  // namespace
