// desktop/scene/inode3d_canvas.cpp - drawing a canvas inside the 3D scene, with blinking translucent fills.
#include "desktop/scene/inode3d_canvas.h"

#include "canvas/canvas_drawing.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include <cmath>

void INode3DCanvas::computeBounds() {
  const CanvasDrawing* d = getOwner();
  // A 200 by 100 drawing gets centre (100, 50) and radius 141. Without a drawing the radius is 0,
  // and the parent's computeBounds leaves the node out.
  const int32_t halfW = d ? d->width / 2 : 0, halfH = d ? d->height / 2 : 0;
  bounds = {{float(halfW), float(halfH), 0}, float(halfW) * 1.41f};
}

void INode3DCanvas::draw() {
  GLCTarget& gl = GLCTarget::instance();
  gl.enable(GL_BLEND);
  gl.disable(GL_TEXTURE_2D);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  if (CanvasDrawing* d = getOwner()) d->draw();
  gl.disable(GL_SCISSOR_TEST);
}

bool INode3DCanvas::fillsShownAt(float time) {
  // The cycle lasts half a second: time 0.1 gives 0.02, hidden, and 0.3 gives 0.06, shown. Time 0
  // is hidden, so fillRect draws nothing without a current surface.
  return std::fmod(std::fmod(time * 0.2f, 1.0f), 0.1f) >= 0.05f;
}

void INode3DCanvas::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  const RenderSurface* pass = RenderSurface::current();
  if (!fillsShownAt(pass ? pass->frameTime : 0)) return;
  // The far edge is the last pixel: x = 5 with w = 10 spans 5 to 14.
  const float x0 = float(x), y0 = float(y), x1 = float(x + w - 1), y1 = float(y + h - 1);
  const float fan[12] = {x0, y0, 1, x0, y1, 1, x1, y1, 1, x1, y0, 1};
  GLCTarget& gl = GLCTarget::instance();
  gl.enable(GL_BLEND);
  gl.color4ub(GLubyte(colour >> 16), GLubyte(colour >> 8), GLubyte(colour), FILL_ALPHA);
  // With a colour array enabled, the single colour set above would not be used.
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.vertexPointer(3, GL_FLOAT, 0, fan);
  gl.drawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.disable(GL_BLEND);
}
