// desktop/gui/controls/gui_switch_base.h - GUISwitchBase, the on/off switch behaviour: tap to toggle with a short animation, or drag the knob.
//
// Before every drawing it works out a knob position between 0 (off) and 1
// (on) and hands it to setKnobPosition, which the concrete switch implements;
// it draws nothing itself.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/controls/gui_bool_base.h"

class GUISwitchBase : public GUIBoolBase {
 public:
  static constexpr int32_t SOUND_ON = 5, SOUND_OFF = 6;
  static constexpr float ANIMATION_SECONDS = 0.25f;

  // False when unchanged. Otherwise stores the value, starts the animation
  // when animate, tells the callback when notify, invalidates; true.
  bool setValue(bool value, bool animate, bool notify) override;
  // Places the picture for a knob position in 0..1.
  virtual void setKnobPosition(float position);

  void draw() override;
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  bool canFocus() override;

  Vec2f touchStart{0, 0};  // switch coordinates
  bool dragging = false;
  float animStartTime = 0;  // GUI time, 0: no animation
  float dragPosition = 0;

 protected:
  // The position of this frame: animated, dragged or the value; a running animation keeps the switch dirty.
  float knobPosition();
};
