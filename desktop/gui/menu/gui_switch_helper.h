// desktop/gui/menu/gui_switch_helper.h - GUISwitchHelper<GUISwitch3>, the one-line switch without labels that menu rows show for Boolean items.
#pragma once

#include "desktop/gui/controls/gui_switch3.h"

class SGFont;

template <class Switch>
class GUISwitchHelper;

template <>
class GUISwitchHelper<GUISwitch3> : public GUISwitch3 {
 public:
  // No labels; both state images rounded.
  GUISwitchHelper();

  // Both state images "rounded", nine-part with a slice fraction of 0.5.
  void setUpStateImages();
  // With a label: the labelled size; otherwise twice as wide as high, heightFactor × 2 lines high.
  Vec2f getPreferredSize() override;

  SGFont* font = nullptr;  // not owned; null: the GUI's default font
  float heightFactor = 0.5f;
};
