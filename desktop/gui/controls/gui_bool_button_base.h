// desktop/gui/controls/gui_bool_button_base.h - GUIBoolButtonBase, a toggle button: a press released inside flips the value.
#pragma once

#include "desktop/gui/controls/gui_bool_base.h"

class GUIBoolButtonBase : public GUIBoolBase {
 public:
  static constexpr int32_t SOUND_ON = 5, SOUND_OFF = 6;

  // As the base, then asks for layout and a redraw; true when the value changed.
  bool setValue(bool value, bool animate, bool notify) override;
  // False when unchanged; otherwise invalidates.
  virtual bool setPressed(bool pressed);

  // Wheel touches and touches while pressed are ignored, and not offered to the children.
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;

  bool pressed = false;
};
