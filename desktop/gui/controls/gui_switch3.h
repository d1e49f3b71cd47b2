// desktop/gui/controls/gui_switch3.h - GUISwitch3, a labelled switch with fixed labels and an off and an on background, split at the knob centre while it moves.
//
// Child order, bottom to top: onImage, offImage, offLabel, onLabel, knob, outline.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_switch_with_labels.h"
#include <cstdint>

class GUISwitch3 : public GUISwitchWithLabels {
 public:
  GUISwitch3(GUIControl* offLabel, GUIControl* onLabel);
  ~GUISwitch3() override;

  // The tints of the off and on backgrounds.
  void setStateColors(uint32_t offColor, uint32_t onColor);

  void setKnobPosition(float position) override;
  void layoutChildren() override;
  void draw() override;

  GUIImage offImage, onImage;  // fill the switch

 private:
  float lastPosition = -1;  // the position last handed on; none yet
};
