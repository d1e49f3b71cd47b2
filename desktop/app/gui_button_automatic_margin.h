// desktop/app/gui_button_automatic_margin.h - GUIButtonAutomaticMargin, a button whose insets grow with its height.
#pragma once

#include "desktop/gui/controls/gui_button.h"

class GUIButtonAutomaticMargin : public GUIButton {
 public:
  // With x = height × insetFactor: int(x) at the bottom, int(x / 2) at the
  // left and right, none at the top; then the usual layout.
  void layoutChildren() override;

  float insetFactor = 0.2f;
};
