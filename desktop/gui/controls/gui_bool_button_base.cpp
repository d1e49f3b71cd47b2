// desktop/gui/controls/gui_bool_button_base.cpp - toggling on a press released inside.
#include "desktop/gui/controls/gui_bool_button_base.h"

#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_touch.h"

// Turns a touch into a toggle: touchBegan registers the control as a receiver and sets pressed,
// touchMoved lets pressed follow the hit test, and touchEnded flips the value only if pressed is
// still set.
bool GUIBoolButtonBase::setValue(bool v, bool animate, bool notify) {
  // Compared before the base call, after which value may already equal v.
  const bool changed = v != value;
  GUIBoolBase::setValue(v, animate, notify);
  if (!changed) return false;
  setNeedsLayout();
  invalidate();
  return true;
}

bool GUIBoolButtonBase::setPressed(bool p) {
  if (p == pressed) return false;
  pressed = p;
  invalidate();
  return true;
}

void GUIBoolButtonBase::touchBegan(GUITouch* touch) {
  if (touch->event.type == GUIPointerEvent::MouseWheel || pressed) return;
  touch->addReceiver(this);
  setPressed(true);
}

void GUIBoolButtonBase::touchMoved(GUITouch* touch) { setPressed(hitTest(touch->position())); }

void GUIBoolButtonBase::touchCancelled(GUITouch*) { setPressed(false); }

void GUIBoolButtonBase::touchEnded(GUITouch*) {
  if (!pressed) return;
  setPressed(false);
  setValue(!value, true, true);
  // value is read again after setValue, so the sound follows the state the call left.
  guiPlaySound(value ? SOUND_ON : SOUND_OFF);
}
