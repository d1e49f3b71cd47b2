// desktop/render/gl/viewport_clear.cpp - the checks that a clear leaves the fill's pixels, then the clear.
#include "desktop/render/gl/viewport_clear.h"

#include "desktop/render/gl/glc_target.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kOpaque = 0xff000000u;

// The state the target records; GL's own tests are asked last, as they cost a call each.
bool flatColourState(const GLCTarget& gl) {
  return !gl.currentProgram && !gl.rawProgram && !gl.texture2D && !gl.colorArray.enabled && !gl.lighting &&
         gl.fogOn == 0 && !gl.clipPlaneOn && !gl.alphaTest;
}

bool noFragmentTests() {
  for (GLenum test : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP})
    if (glIsEnabled(test)) return false;
  return true;
}

// The rectangle's corners in normalised device coordinates span [-1, 1] in x and y, inside the depth range.
bool spansViewport(const Matrix4& m, float width, float height, const GLint viewport[4]) {
  const float w = m.m[15];
  if (!(w > 0)) return false;
  float lowX = 2, highX = -2, lowY = 2, highY = -2;
  for (float x : {0.f, width})
    for (float y : {0.f, height}) {
      const float nx = (m.m[0] * x + m.m[12]) / w, ny = (m.m[5] * y + m.m[13]) / w;
      const float nz = (m.m[2] * x + m.m[6] * y + m.m[14]) / w;
      if (!(std::fabs(nz) <= 1)) return false;
      lowX = std::min(lowX, nx);
      highX = std::max(highX, nx);
      lowY = std::min(lowY, ny);
      highY = std::max(highY, ny);
    }
  // A quarter pixel in normalised units: the fill still reaches the centres of the edge pixels.
  const float ex = 0.5f / float(viewport[2]), ey = 0.5f / float(viewport[3]);
  return lowX <= -1 + ex && highX >= 1 - ex && lowY <= -1 + ey && highY >= 1 - ey;
}

}  // namespace

bool clearViewportIfCovered(GLCTarget& gl, float width, float height, uint32_t argb) {
  if ((argb & kOpaque) != kOpaque || !flatColourState(gl)) return false;
  Matrix4 m;
  Matrix4::multiply(*gl.projectionStack.top, *gl.modelviewStack.top, m);
  // x must follow the rectangle's x alone, y its y alone and w neither: a turned or
  // projected rectangle is left to the fill.
  if (m.m[1] != 0 || m.m[4] != 0 || m.m[3] != 0 || m.m[7] != 0) return false;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0 || !spansViewport(m, width, height, viewport) || !noFragmentTests())
    return false;
  const bool scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  GLint box[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  GLint x0 = viewport[0], y0 = viewport[1], x1 = viewport[0] + viewport[2], y1 = viewport[1] + viewport[3];
  if (scissored) {
    x0 = std::max(x0, box[0]);
    y0 = std::max(y0, box[1]);
    x1 = std::min(x1, box[0] + box[2]);
    y1 = std::min(y1, box[1] + box[3]);
  }
  GLfloat previousColour[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, previousColour);
  // A scissor that spans the whole surface still lets GL clear it as a whole.
  gl.enable(GL_SCISSOR_TEST);
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  glClearColor(float((argb >> 16) & 0xff) / 255, float((argb >> 8) & 0xff) / 255, float(argb & 0xff) / 255, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(previousColour[0], previousColour[1], previousColour[2], previousColour[3]);
  glScissor(box[0], box[1], box[2], box[3]);
  if (!scissored) gl.disable(GL_SCISSOR_TEST);
  return true;
}
