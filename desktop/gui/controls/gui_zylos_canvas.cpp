// desktop/gui/controls/gui_zylos_canvas.cpp - drawing, sizing and clipping a canvas drawing inside its control.
#include "desktop/gui/controls/gui_zylos_canvas.h"

#include "canvas/canvas_drawing.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/render/gl/glc_target.h"
#include <algorithm>

void GUIZylosCanvas::draw() {
  GUIControl::draw();
  GLCTarget& gl = GLCTarget::instance();
  gl.enable(GL_BLEND);
  gl.disable(GL_TEXTURE_2D);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  if (CanvasDrawing* d = getOwner()) d->draw();
  clipRestore();  // the drawing's own clips replaced the scissor of the controls around
}

void GUIZylosCanvas::layoutChildren() {
  GUIControl::layoutChildren();
  if (CanvasDrawing* d = getOwner()) d->resize(std::max(1, int(getWidth())), std::max(1, int(getHeight())));
}

void GUIZylosCanvas::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
  const Rectf local{float(x), float(y), float(w), float(h)};
  // Never wider than the clip the canvas is drawn in (a scroll area, a clip control).
  Rectf cut = clipIntersect(getScreenRect(&local));
  cut.width = std::max(0.0f, cut.width);
  cut.height = std::max(0.0f, cut.height);
  clipToSurfaceRect(cut);
}
