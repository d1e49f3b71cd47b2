// desktop/gui/controls/gui_gl_view.cpp - a viewport of the view's own for its GL drawing.
#include "desktop/gui/controls/gui_gl_view.h"

#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/glc_target.h"
#include <algorithm>

// Gives renderGL a viewport of the control's own: draw saves the modelview matrix and the old
// viewport, reports a changed size, renders, restores both and then draws the children.
void GUIGLView::draw() {
  dirty = false;
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_MODELVIEW);
  gl.pushMatrix();
  const Rectf previous = setViewportRect(getScreenRect());
  const int w = static_cast<int>(getWidth()), h = static_cast<int>(getHeight());
  if (w != viewWidth || h != viewHeight) {
    viewWidth = std::max(1, w);
    viewHeight = std::max(1, h);
    sizeChanged();
  }
  renderGL();
  setViewportRect(previous);
  // Selected again because renderGL may leave another matrix mode, and the pop must match the push
  // above.
  gl.matrixMode(GL_MODELVIEW);
  gl.popMatrix();
  drawChildren();
}
