// desktop/gui/controls/gui_gl_view.h - GUIGLView, the host of custom GL drawing in the control's screen rectangle.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUIGLView : public GUIControl {
 public:
  // The viewport becomes the screen rectangle around renderGL; the children are drawn after it.
  void draw() override;
  // Subclasses draw here, in a viewport of their own size.
  virtual void renderGL() {}
  // The integer size changed since the last draw (viewWidth, viewHeight hold it).
  virtual void sizeChanged() {}

  int32_t viewWidth = 0, viewHeight = 0;
};
