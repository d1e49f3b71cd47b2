// viewer/scene/pixel_projection.cpp - pushing and popping the overlays' projection.
#include "viewer/scene/pixel_projection.h"

#include <GL/gl.h>

// Brackets overlay drawing between two calls that must be paired, since the second pops the
// matrices the first pushed; modelview is the current matrix mode after both, and blending stays
// off.
void beginPixelProjection(int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-0.3, width - 0.3, height - 0.3, -0.3, -1, 1);
  glMatrixMode(GL_MODELVIEW);
}

void endPixelProjection() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
}
