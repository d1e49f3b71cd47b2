// desktop/gui/core/gui_focus_display.h - GUIFocusDisplay, what shows the keyboard focus (the focus ring).
#pragma once

#include "desktop/base/float_vectors.h"

class GUIFocusDisplay {
 public:
  virtual ~GUIFocusDisplay() = default;
  // state: 0 unchanged, 1 gained, 2 lost, 3 moved; rect: the focused control on screen, null when none.
  virtual void update(int state, const Rectf* rect) {
    (void)state;
    (void)rect;
  }
  virtual void drawDisplay() {}
};
