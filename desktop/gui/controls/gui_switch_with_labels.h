// desktop/gui/controls/gui_switch_with_labels.h - GUISwitchWithLabels, the knob, outline, two labels and sizing shared by the labelled switches.
//
// Child order, bottom to top: offLabel, onLabel, knob, outline. Sizes are
// fractions of the height: outlineRoundness and knobRoundness give the
// images' corner sizes, knobInset the gap around the knob.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_switch_base.h"

class GUISwitchWithLabels : public GUISwitchBase {
 public:
  // Either label may be null; the child list holds the labels' references.
  GUISwitchWithLabels(GUIControl* offLabel, GUIControl* onLabel);
  ~GUISwitchWithLabels() override;

  // Replaces both labels, keeping them just below the knob and the outline.
  void setLabels(GUIControl* off, GUIControl* on);
  void setCompact() { compact = true; }

  // (60, 30) without labels; else room for the wider label beside the knob, at least twice as wide as high.
  Vec2f getPreferredSize() override;
  void layoutChildren() override;

  GUIImage outline;  // on top, fills the switch
  GUIImage knob;
  GUIControl* offLabel = nullptr;
  GUIControl* onLabel = nullptr;
  bool compact = false;  // the label area ends half a knob away from the knob instead of a whole one
  float outlineRoundness = 0.5f;
  float knobRoundness = 0;
  float knobInset = 0;

 protected:
  struct KnobPlace {
    float inset, side, travel;
  };
  // Puts the knob where position p (0 off, 1 on) belongs.
  KnobPlace placeKnob(float p);
};
