// desktop/app/gui_button_automatic_margin.cpp - insets from the height.
#include "desktop/app/gui_button_automatic_margin.h"

// Recomputes the insets before each base layout, which uses them: height 48 with factor 0.2 gives
// 4 left and right, 9 below.
void GUIButtonAutomaticMargin::layoutChildren() {
  const float x = getHeight() * insetFactor;
  insets = GUIMargins{float(int(x / 2)), 0, float(int(x / 2)), float(int(x))};
  GUIButton::layoutChildren();
}
