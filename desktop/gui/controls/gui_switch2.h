// desktop/gui/controls/gui_switch2.h - GUISwitch2, a labelled switch whose two labels slide with the knob, cut at the switch's edges.
#pragma once

#include "desktop/gui/controls/gui_switch_with_labels.h"

class GUISwitch2 : public GUISwitchWithLabels {
 public:
  using GUISwitchWithLabels::GUISwitchWithLabels;

  // The on label ends at the knob, the off label starts after it; a label
  // wholly pushed out is hidden.
  void setKnobPosition(float position) override;
  void draw() override;
};
