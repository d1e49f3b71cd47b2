// desktop/gui/core/gui_touch_focus_handling.h - GUITouchFocusHandling, swipes of a touch-pad remote turned into arrow keys.
#pragma once

#include "desktop/base/float_vectors.h"

class GUITouchFocusHandling {
 public:
  virtual ~GUITouchFocusHandling() = default;
  virtual void focusSwipeBegan(const Vec2f& p) { (void)p; }
  virtual void focusSwipeMoved(const Vec2f& p) { (void)p; }
  virtual void focusSwipeEnded() {}
};
