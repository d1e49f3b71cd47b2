// tests/desktop/render/gl/gl_viewport_test.cpp - surfaces, viewport and scissor mapping, colour helpers and Matrix4 through the target.
#include "desktop/render/gl/gl_viewport.h"

#include "desktop/render/gl/gl_colors.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/matrix4_gl.h"
#include "desktop/render/gl/render_surface.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

struct Box {
  int x, y, w, h;
  bool operator==(const Box& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Works for the viewport and the scissor box alike, since GL answers both as x, y, width, height
// with y counted from the bottom.
Box glBox(GLenum name) {
  GLint v[4] = {};
  glGetIntegerv(name, v);
  return {v[0], v[1], v[2], v[3]};
}

class Surfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.setSize(200, 300);
    // setCurrent gets the address of a fixture member, so TearDown has to take it back before the
    // fixture is destroyed.
    RenderSurface::setCurrent(&surface);
  }
  void TearDown() override {
    RenderSurface::setCurrent(nullptr);
    glViewport(0, 0, glwindow::kWidth, glwindow::kHeight);
    glScissor(0, 0, glwindow::kWidth, glwindow::kHeight);
  }
  RenderSurface surface;
};

TEST_F(Surfaces, OrientationsTurnTheRectangleOntoTheWindow) {
  struct Case {
    int orientation;
    Box viewport;
    int storedW, storedH;
  };
  // The rectangle (10, 20, 100, 50) on a 200 × 300 surface.
  const Case cases[] = {
      {0, {10, 300 - 50 - 20, 100, 50}, 100, 50},
      {1, {20, 10, 50, 100}, 50, 100},
      {2, {200 - 100 - 10, 20, 100, 50}, 100, 50},
      {3, {200 - 50 - 20, 300 - 100 - 10, 50, 100}, 50, 100},
  };
  for (const Case& c : cases) {
    surface.orientation = c.orientation;
    // Overwrites the box of the row before, so a setViewport that did nothing could not pass on an
    // old value.
    glViewport(0, 0, 1, 1);
    setViewport(10, 20, 100, 50);
    EXPECT_EQ(glBox(GL_VIEWPORT), c.viewport) << c.orientation;
    // These two hold the size as GL gets it, after the turn; viewportW and viewportH keep the size
    // the caller asked for.
    EXPECT_EQ(surface.viewportWidth, c.storedW) << c.orientation;
    EXPECT_EQ(surface.viewportHeight, c.storedH) << c.orientation;
    setScissor({10, 20, 100, 50});
    EXPECT_EQ(glBox(GL_SCISSOR_BOX), c.viewport) << c.orientation;
  }
}

TEST_F(Surfaces, TheStoredRectangleIsAnsweredAndReapplied) {
  surface.orientation = 0;
  setViewport(1, 2, 3, 4);
  // The answer is the rectangle as it was asked for, (1, 2, 3, 4), not the flipped one GL got, so
  // it can be handed straight back to restore it.
  Rectf previous = setViewportRect({5.7f, 6, 30, 40});
  EXPECT_EQ(previous.x, 1);
  EXPECT_EQ(previous.height, 4);
  EXPECT_EQ(glBox(GL_VIEWPORT), (Box{5, 300 - 40 - 6, 30, 40})) << "truncated to whole pixels";

  surface.orientation = 7;
  glViewport(0, 0, 1, 1);
  setViewport(0, 0, 16, 8);
  EXPECT_EQ(glBox(GL_VIEWPORT), (Box{0, 0, 1, 1})) << "an unknown orientation only stores";
  EXPECT_EQ(surface.viewportW, 16);
  // Still 30 from the call before: the size sent to GL changes only when a viewport really is set.
  EXPECT_EQ(surface.viewportWidth, 30);
  setScissor({0, 0, 5, 5});

  surface.orientation = 1;
  // Takes the rectangle kept from the call that GL never saw, (0, 0, 16, 8), and maps it by the
  // orientation of now: 1 swaps it to 8 × 16.
  reapplyViewport();
  EXPECT_EQ(glBox(GL_VIEWPORT), (Box{0, 0, 8, 16}));

  RenderSurface::setCurrent(nullptr);
  glViewport(0, 0, 1, 1);
  reapplyViewport();
  setViewport(0, 0, 9, 9);
  EXPECT_EQ(glBox(GL_VIEWPORT), (Box{0, 0, 1, 1})) << "no surface, no change";
}

TEST_F(Surfaces, AViewportPastTheGLsMaximumIsLoggedOnce) {
  GLint most[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most);
  ASSERT_GT(most[0], 0);
  // One past the maximum is the smallest width that must warn; the surface is made as wide to
  // match.
  const float wide = static_cast<float>(most[0]) + 1;
  surface.setSize(static_cast<int>(wide), 300);
  LogCapture log;
  setViewport(0, 0, 100, 100);
  EXPECT_TRUE(log.entries().empty()) << "a viewport that fits says nothing";
  setViewport(0, 0, wide, 300);
  setViewport(0, 0, wide, 300);
  // Counted, because log.has would be content with two warnings as well.
  int said = 0;
  for (const auto& e : log.entries()) said += e.level == LOG_WARN;
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(log.has("GLViewport", "setViewport", LOG_WARN, "larger than the GL's maximum"));
  EXPECT_EQ(surface.viewportWidth, most[0] + 1) << "nothing else changes";
}

TEST_F(Surfaces, CopyingASurfaceTakesItsNineFieldsNotItsTime) {
  // Counts its calls of sizeChanged. One direct call at the end leaves the count at 1, which shows
  // that copySurface made none itself.
  struct Pass : RenderSurface {
    void sizeChanged() override { changes++; }
    int changes = 0;
  } pass;
  // The six viewport fields get six different numbers, so two fields swapped in the copy would
  // show.
  surface.orientation = 3;
  surface.viewportWidth = 11;
  surface.viewportHeight = 12;
  surface.viewportX = 1;
  surface.viewportY = 2;
  surface.viewportW = 3;
  surface.viewportH = 4;
  surface.frameTime = 5;
  pass.copySurface(surface);
  EXPECT_EQ(pass.width, 200);
  EXPECT_EQ(pass.height, 300);
  EXPECT_EQ(pass.orientation, 3);
  EXPECT_EQ(pass.viewportWidth, 11);
  EXPECT_EQ(pass.viewportHeight, 12);
  EXPECT_EQ(pass.viewportX, 1);
  EXPECT_EQ(pass.viewportY, 2);
  EXPECT_EQ(pass.viewportW, 3);
  EXPECT_EQ(pass.viewportH, 4);
  EXPECT_EQ(pass.frameTime, 0);
  RenderSurface* asSurface = &pass;
  asSurface->sizeChanged();
  EXPECT_EQ(pass.changes, 1);
  // Copying into a surface does not make it the current one.
  EXPECT_EQ(RenderSurface::current(), &surface);
}

TEST(ColorHelpers, BytesOverTwoHundredFiftyFive) {
  GLCTarget& t = GLCTarget::instance();
  // The bytes are alpha, red, green, blue from the top, while the target keeps red, green, blue,
  // alpha. 0x33 is 51, and 51 / 255 = 0.2.
  setColorARGB(0x80FF3300u);
  EXPECT_FLOAT_EQ(t.color[0], 1);
  EXPECT_FLOAT_EQ(t.color[1], 0.2f);
  EXPECT_FLOAT_EQ(t.color[2], 0);
  EXPECT_FLOAT_EQ(t.color[3], 128 / 255.0f);
  // The alpha comes as a byte of its own, not from the top of the colour: 51 gives 0.2 again.
  setColorRGB(0x0033FFu, 51);
  EXPECT_FLOAT_EQ(t.color[0], 0);
  EXPECT_FLOAT_EQ(t.color[1], 0.2f);
  EXPECT_FLOAT_EQ(t.color[2], 1);
  EXPECT_FLOAT_EQ(t.color[3], 0.2f);
  // This one goes to GL and not to the target's colour, so it is read back from GL.
  clearColorARGB(0xFF336699u);
  GLfloat clear[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_NEAR(clear[0], 0.2f, 1e-6);
  EXPECT_NEAR(clear[1], 0.4f, 1e-6);
  EXPECT_NEAR(clear[2], 0.6f, 1e-6);
  EXPECT_NEAR(clear[3], 1, 1e-6);
  t.color4f(1, 1, 1, 1);
}

TEST(Matrix4GL, IdentityMatricesCostNoStackEntry) {
  GLCTarget& t = GLCTarget::instance();
  t.matrixMode(GL_MODELVIEW);
  t.loadIdentity();
  Matrix4 identity;
  // An identity matrix is not pushed at all, so popGL must get the same matrix as the push: it
  // decides by that matrix whether there is an entry to take off.
  pushMultiplyGL(identity);
  EXPECT_EQ(t.modelviewStack.depth, 1);
  multiplyIntoGL(identity);
  EXPECT_TRUE(t.modelviewStack.top->identity);

  Matrix4 moved;
  moved.translate({1, 2, 3});
  pushMultiplyGL(moved);
  EXPECT_EQ(t.modelviewStack.depth, 2);
  // Element 13 is the y of the translation in GL's column order. Multiplying by the same matrix
  // once more adds the moves: 2 + 2 = 4.
  EXPECT_FLOAT_EQ(t.modelviewStack.top->m[13], 2);
  multiplyIntoGL(moved);
  EXPECT_FLOAT_EQ(t.modelviewStack.top->m[13], 4);
  // Given the identity it takes nothing off, so the entry pushed for moved stays until its own
  // pop.
  popGL(identity);
  EXPECT_EQ(t.modelviewStack.depth, 2);
  popGL(moved);
  EXPECT_EQ(t.modelviewStack.depth, 1);

  t.matrixMode(GL_PROJECTION);
  t.frustum(-1, 1, -1, 1, 1, 2);
  Matrix4 read;
  loadFromGL(read, GL_PROJECTION_MATRIX);
  EXPECT_FALSE(read.identity);
  EXPECT_FALSE(read.affine) << "a projection's last row is not (0, 0, 0, 1)";
  // This element makes w = -z, the perspective divide, and it is what stops the matrix from being
  // affine.
  EXPECT_FLOAT_EQ(read.m[11], -1);
  t.loadIdentity();
  loadFromGL(read, GL_PROJECTION_MATRIX);
  // A matrix read from GL therefore takes the full path in pushMultiplyGL even when its numbers
  // are those of the identity.
  EXPECT_FALSE(read.identity) << "never flagged identity from the numbers";
  EXPECT_TRUE(read.affine);
  t.matrixMode(GL_MODELVIEW);
}

}  // namespace
