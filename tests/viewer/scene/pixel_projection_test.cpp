// tests/viewer/scene/pixel_projection_test.cpp - the overlays' projection maps whole pixels onto their pixels and is undone completely.
#include "viewer/scene/pixel_projection.h"

#include "tests/viewer/scene/glut_test_window.h"
#include <GL/gl.h>

namespace {

using PixelProjection = PixelWindow;

TEST_F(PixelProjection, APointLandsOnItsPixelWithYDownwards) {
  glColor3ub(255, 0, 0);
  glBegin(GL_POINTS);
  glVertex2i(3, 7);
  glEnd();
  EXPECT_EQ(redAt(3, 7), 255);
  // The count over the whole window shows that the point lit no second pixel.
  EXPECT_EQ(litIn(0, W, 0, H), 1);
}

TEST_F(PixelProjection, EndingRestoresTheMatricesAndTheDepthTest) {
  GLdouble before[16], after[16];
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A scale of 2, 3, 4 is neither the identity nor the pixel projection, so only a real restore
  // can bring it back.
  glScaled(2, 3, 4);
  glGetDoublev(GL_PROJECTION_MATRIX, before);
  glMatrixMode(GL_MODELVIEW);
  beginPixelProjection(W, H);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  endPixelProjection();
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  // The depth test was already off from the fixture's own begin, so ending switches it on whatever
  // it was before.
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  for (int i = 0; i < 16; i++) EXPECT_EQ(after[i], before[i]) << i;
  beginPixelProjection(W, H);  // the fixture ends one
}

}  // namespace
