// tests/desktop/scene/inode3d_canvas_test.cpp - the canvas node's bounds and its blinking translucent fills, read back under Mesa.
#include "desktop/scene/inode3d_canvas.h"

#include "tests/desktop/render/canvas_gl_fixture.h"

namespace {

// The drawing is resized after the node is made, so the sphere must come from the present size.
// Width 21 is halved in whole numbers to 10, and the radius is the larger half side, 10 and not 5,
// times 1.41.
TEST_F(CanvasGL, NodeBoundsFollowTheDrawing) {
  INode3DCanvas node(&drawing);
  drawing.resize(21, 10);
  const BoundingSphere& bounds = node.getBounds();
  EXPECT_FLOAT_EQ(bounds.centre.x, 10);
  EXPECT_FLOAT_EQ(bounds.centre.y, 5);
  EXPECT_FLOAT_EQ(bounds.centre.z, 0);
  EXPECT_FLOAT_EQ(bounds.radius, 10 * 1.41f);
}

TEST_F(CanvasGL, NodeFillsBlinkEveryQuarterSecond) {
  struct Case {
    float time;
    bool shown;
  };
  const Case cases[] = {{0.0f, false}, {0.1f, false}, {0.24f, false}, {0.26f, true},  {0.4f, true},
                        {0.49f, true},  {0.6f, false}, {0.8f, true},   {10.1f, false}, {10.3f, true}};
  for (const Case& c : cases) EXPECT_EQ(INode3DCanvas::fillsShownAt(c.time), c.shown) << c.time;
}

TEST_F(CanvasGL, NodeFillsAreTranslucentWhateverAlphaWasSet) {
  INode3DCanvas node(&drawing);
  drawing.paint = [](CanvasDrawing_Impl& c) {
    c.setColor(255, 0, 0, 255);
    c.fillRect(10, 10, 20, 20);
    c.setColor(0, 255, 0);
    c.line(0, 50, 60, 50);
  };
  window.surface.frameTime = 0.1f;  // hidden quarter
  node.draw();
  EXPECT_EQ(colourAt(20, 20), 0u) << "hidden";
  // A line along y = 50 lies on the border of two pixel rows, so either row may be lit.
  EXPECT_TRUE(lit(30, 50) || lit(30, 49)) << "lines do not blink";
  window.surface.frameTime = 0.3f;
  node.draw();
  const uint32_t shown = colourAt(20, 20);
  // The fill was set with alpha 255, yet red comes back as about 80: the node puts its own alpha
  // in place of the one set.
  EXPECT_NEAR(int(shown >> 16), 80, 2) << "red at alpha 80 over black";
  EXPECT_EQ(shown & 0xffff, 0u);
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the fill leaves blending off";
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// The clip must leave the scissor test off, not merely set a wide rectangle.
TEST_F(CanvasGL, NodeIgnoresClips) {
  INode3DCanvas node(&drawing);
  node.setClip(0, 0, 4, 4);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

}  // namespace
