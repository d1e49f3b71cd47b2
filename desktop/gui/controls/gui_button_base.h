// desktop/gui/controls/gui_button_base.h - GUIButtonBase, a control that turns touches and the Enter key into clicks.
//
// A touch that begins on the button presses it; the pressed look follows
// the finger in and out; a release while pressed clicks, a release outside
// does not. With autoRepeat a held button clicks after 0.5 s and then every
// 0.1 s, and once more at the release. The look is left to subclasses.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include <cstdint>

class GUIButtonBase : public GUIControl {
 public:
  static constexpr int ENTER_KEY = 13;
  static constexpr float REPEAT_DELAY = 0.5f;     // seconds from the press to the first repeat
  static constexpr float REPEAT_INTERVAL = 0.1f;  // seconds between repeats

  GUIButtonBase() = default;
  ~GUIButtonBase() override;

  // False when unchanged; otherwise invalidates and starts or stops the repeats.
  virtual bool setPressed(bool pressed);
  // Plays soundKind and reports to the callback (sender this, values the tag).
  // touch is null for the keyboard and the repeats.
  virtual void click(GUITouch* touch);

  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  bool key(int key, int modifiers) override;
  bool canFocus() override;

  int64_t tag = 0;
  int32_t soundKind = 0;
  float lastReleaseTime = 0;  // GUI time of the last release that clicked
  bool pressed = false;
  bool disabled = false;  // ignores touches, takes no focus
  bool autoRepeat = false;
  float marginUnits = 0;  // > 0: corner radius and side text margins in font line heights
  GUICallbackRef callback;
  GUICallbackRef repeatTimer;  // made at the first repeating press

 private:
  // Removes every queued repeat.
  void stopRepeats();
  void repeatTick(const GUICallbackArg& arg, intptr_t data);
};
