// desktop/gui/controls/gui_touch_redirector.h - GUITouchRedirector, hands the touches that begin on it to another control.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUITouchRedirector : public GUIControl {
 public:
  // To the visible target; its own children never see the touch.
  void touchBegan(GUITouch* touch) override;

  GUIControl* target = nullptr;  // not owned
};
