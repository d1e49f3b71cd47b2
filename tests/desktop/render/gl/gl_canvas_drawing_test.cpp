// tests/desktop/render/gl/gl_canvas_drawing_test.cpp - canvas rectangles, lines, colours and clips drawn through the GL back-end, read back under Mesa.
#include "desktop/render/gl/gl_canvas_drawing.h"

#include "canvas/canvas_drawing.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include "desktop/render/process_hooks.h"
#include "tests/canvas/scripted_drawing.h"
#include "tests/desktop/render/canvas_gl_fixture.h"
#include <gtest/gtest.h>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;

// Draws through GLCanvasDrawing and checks three things: its own fields, the GL state it sets, and
// the pixels read back. Each test puts a new canvas over the fixture's drawing object, and a
// colour or clip set on it applies to the calls that follow. Pixel colours compare as 0xRRGGBB,
// and y counts from the top.
TEST_F(CanvasGL, ColoursSwitchBlendingOnlyWhenTheyCarryAlpha) {
  GLCanvasDrawing c(&drawing);
  c.setColor(10, 20, 30);
  EXPECT_FALSE(c.blendOn);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(c.colour, 10u * 65536 + 20 * 256 + 30);
  c.setColor(1, 2, 3, 128);
  EXPECT_TRUE(c.blendOn);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(c.colour, 0x010203u) << "alpha is not part of the colour";
  // 400 becomes 255 and -4 becomes 0, which gives 0xff00ff. Without an alpha argument the colour
  // is opaque, so blending goes off again.
  c.setColor(400, -4, 255);
  EXPECT_FALSE(c.blendOn);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(c.colour, 0xff00ffu) << "components clamped";
  c.setColor(0, 0, 0, 10);
  // Blending was just turned on by alpha 10. The reset clears the canvas's own flag only, so flag
  // and GL disagree until the next colour.
  c.resetState();
  EXPECT_FALSE(c.blendOn);
  EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "resetState leaves GL's blending alone";
}

TEST_F(CanvasGL, RectanglesAndLinesLandOnTheirPixels) {
  GLCanvasDrawing c(&drawing);
  c.setColor(255, 0, 0);
  c.fillRect(10, 10, 20, 10);
  c.setColor(0, 255, 0);
  c.fillRect(CanvasPoint{40, 40}, CanvasPoint{8, 8});
  c.setColor(0, 0, 255);
  c.line(2, 50, 30, 50);
  // The pen ends at the line's second point.
  EXPECT_EQ(c.penX, 30);
  EXPECT_EQ(c.penY, 50);
  EXPECT_EQ(colourAt(15, 15), 0xff0000u);
  EXPECT_EQ(colourAt(27, 17), 0xff0000u);
  EXPECT_EQ(colourAt(31, 15), 0u) << "right of the rectangle";
  EXPECT_EQ(colourAt(15, 21), 0u) << "below the rectangle";
  EXPECT_EQ(colourAt(44, 44), 0x00ff00u);
  EXPECT_EQ(colourAt(50, 44), 0u);
  // y = 50 is the border between pixel rows 49 and 50, so either may take the line.
  EXPECT_TRUE(colourAt(15, 50) == 0x0000ffu || colourAt(15, 49) == 0x0000ffu) << "the line";
  EXPECT_EQ(colourAt(15, 53), 0u);
}

TEST_F(CanvasGL, OnePixelRectangleIsDegenerate) {
  GLCanvasDrawing c(&drawing);
  c.setColor(255, 255, 255);
  // The area searched reaches two pixels around (20, 20), so a pixel drawn slightly off would be
  // found too.
  c.fillRect(20, 20, 1, 1);
  for (int y = 18; y < 23; y++)
    for (int x = 18; x < 23; x++) EXPECT_FALSE(lit(x, y)) << x << "," << y;
}

TEST_F(CanvasGL, FillAllCoversTheOwnersSize) {
  GLCanvasDrawing c(&drawing);
  // Resized after the canvas was made, so fillAll has to use the owner's size at the time of the
  // call.
  drawing.resize(16, 24);
  c.setColor(255, 255, 0);
  c.fillAll();
  EXPECT_EQ(colourAt(1, 1), 0xffff00u);
  EXPECT_EQ(colourAt(13, 21), 0xffff00u);
  EXPECT_EQ(colourAt(17, 10), 0u);
  EXPECT_EQ(colourAt(5, 25), 0u);
}

TEST_F(CanvasGL, ClipCutsLaterDrawing) {
  GLCanvasDrawing c(&drawing);
  c.setClip(10, 5, 20, 30);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_EQ(box[0], 10);
  // The clip ends 5 + 30 = 35 rows below the top, and that lower edge is where GL's box starts.
  EXPECT_EQ(box[1], kHeight - 35) << "GL counts from the bottom";
  EXPECT_EQ(box[2], 20);
  EXPECT_EQ(box[3], 30);
  c.setColor(255, 255, 255);
  c.fillRect(0, 0, 64, 64);
  EXPECT_TRUE(lit(15, 10));
  EXPECT_FALSE(lit(5, 10)) << "left of the clip";
  EXPECT_FALSE(lit(15, 40)) << "below the clip";
}

TEST_F(CanvasGL, TextNeedsTheCanvasFont) {
  GLCanvasDrawing c(&drawing);
  // A font left by another test would make the zero sizes below fail, so its absence is checked
  // first.
  ASSERT_EQ(canvasFont, nullptr);
  EXPECT_EQ(c.textWidth("abc", 3), 0);
  EXPECT_EQ(c.textHeight(), 0);
  c.setColor(255, 255, 255);
  c.drawText("abc", 3, 100);  // nothing to draw with, nothing happens
  EXPECT_FALSE(lit(2, 2));
}

}  // namespace
