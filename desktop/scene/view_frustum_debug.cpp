// desktop/scene/view_frustum_debug.cpp - debug drawing of ground markers and the frustum's footprint.
#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/view_frustum.h"

namespace {

// Lighting and textures off for the lines, lighting back on after.
struct DebugLines {
  DebugLines() {
    gl.disable(GL_LIGHTING);
    gl.disable(GL_TEXTURE_2D);
  }
  ~DebugLines() { gl.enable(GL_LIGHTING); }
  GLCTarget& gl = GLCTarget::instance();
};

}  // namespace

namespace {

// Lines through the current matrix in one colour, from count vertices of three floats.
void drawLines(GLCTarget& gl, const unsigned char rgba[4], const float* vertices, int count, bool colourArrayOff) {
  gl.color4ub(rgba[0], rgba[1], rgba[2], rgba[3]);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.disableClientState(GL_NORMAL_ARRAY);
  if (colourArrayOff) gl.disableClientState(GL_COLOR_ARRAY);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.vertexPointer(3, GL_FLOAT, 0, vertices);
  gl.drawArrays(GL_LINES, 0, count);
}

}  // namespace

void drawGroundMarker(unsigned char r, unsigned char g, unsigned char b, unsigned char a, float x, float y, float z,
                      float size) {
  DebugLines lines;
  static const float cross[12] = {-1, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 1};
  const unsigned char rgba[4] = {r, g, b, a};
  lines.gl.pushMatrix();
  lines.gl.translatef(x, y, z);
  lines.gl.scalef(size, size, size);
  drawLines(lines.gl, rgba, cross, 4, true);
  lines.gl.popMatrix();
}

void drawGroundLine(unsigned char r, unsigned char g, unsigned char b, unsigned char a, float x1, float z1, float x2,
                    float z2, float y) {
  DebugLines lines;
  const float line[6] = {x1, y, z1, x2, y, z2};
  const unsigned char rgba[4] = {r, g, b, a};
  lines.gl.pushMatrix();
  drawLines(lines.gl, rgba, line, 2, false);
  lines.gl.popMatrix();
}

void ViewFrustum::drawLookAtMarker() const { drawGroundMarker(255, 255, 0, 255, lookAt.x, lookAt.y, lookAt.z, 1000); }

void ViewFrustum::drawFootprint() const {
  DebugLines lines;
  GLCTarget& gl = lines.gl;
  float vertices[4 * 2 * 3];
  int count = 0;
  for (int p = PLANE_RIGHT; p <= PLANE_TOP; p++) {
    const float* q = planes[p];
    for (float x : {-1e7f, 1e7f}) {
      // z solved from the plane on y = 0; a plane standing along z has no such line.
      const float z = q[2] != 0 ? -(q[0] * x + q[3]) / q[2] : 0;
      vertices[count++] = x;
      vertices[count++] = 0;
      vertices[count++] = z;
    }
  }
  gl.pushMatrix();
  gl.loadIdentity();
  gl.scalef(0.8f, 0.8f, 1);
  gl.multMatrixf(modelview);
  gl.color4f(1, 1, 0, 1);
  glLineWidth(10);
  gl.disable(GL_DEPTH_TEST);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.vertexPointer(3, GL_FLOAT, 0, vertices);
  gl.drawArrays(GL_LINES, 0, 8);
  gl.disableClientState(GL_VERTEX_ARRAY);
  gl.enable(GL_DEPTH_TEST);
  gl.popMatrix();
}
