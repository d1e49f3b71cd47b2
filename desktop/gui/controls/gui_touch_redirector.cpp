// desktop/gui/controls/gui_touch_redirector.cpp - redirecting new touches.
#include "desktop/gui/controls/gui_touch_redirector.h"

// Forwards beginning touches to target; a null or hidden target drops them.
void GUITouchRedirector::touchBegan(GUITouch* touch) {
  if (target && target->visible) target->touchBegan(touch);
}
