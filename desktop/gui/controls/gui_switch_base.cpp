// desktop/gui/controls/gui_switch_base.cpp - toggling and dragging a switch, and its knob position over time.
#include "desktop/gui/controls/gui_switch_base.h"

#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include <algorithm>

namespace {

// A drag must end this close to the far side to leave the switch where it was.
constexpr float DRAG_KEEP_ON = 0.99f, DRAG_TURN_ON = 0.01f;

}  // namespace

bool GUISwitchBase::setValue(bool v, bool animate, bool notify) {
  if (v == value) return false;
  GUIBoolBase::setValue(v, animate, notify);
  // Zero marks "no animation", so an unanimated change also stops one still running.
  animStartTime = animate ? guiTime() : 0;
  invalidate();
  return true;
}

void GUISwitchBase::setKnobPosition(float) {}

// A running animation wins over a drag, and a drag over the stored value. Switching on follows the
// eased s upwards, switching off 1 - s downwards, because value already holds the new state.
float GUISwitchBase::knobPosition() {
  if (animStartTime != 0) {
    const float t = (guiTime() - animStartTime) / ANIMATION_SECONDS;
    if (t < 1) {
      invalidate();
      // A GUI time before the start would make t negative, so it counts as 0.
      const float s = guiEaseSmooth(std::max(t, 0.0f));
      return value ? s : 1 - s;
    }
    animStartTime = 0;
  }
  if (dragging) return dragPosition;
  return value ? 1 : 0;
}

void GUISwitchBase::draw() {
  // The position goes out before the base draws, so the children are drawn where this frame needs
  // them.
  setKnobPosition(knobPosition());
  GUIBoolBase::draw();
}

void GUISwitchBase::touchBegan(GUITouch* touch) {
  if (touch->event.type == GUIPointerEvent::MouseWheel) return;
  touchStart = convertPoint(touch->position(), nullptr);
  touch->addReceiver(this);
}

void GUISwitchBase::touchMoved(GUITouch* touch) {
  const Vec2f p = convertPoint(touch->position(), nullptr);
  if (!dragging) {
    // Up to the threshold the touch can still end as a tap. Once dragging is set, coming back
    // within the threshold does not undo it.
    if (distance(p, touchStart) <= guiDragThreshold) return;
    touch->cancelReceivers(this);
    dragging = true;
  }
  const float w = getWidth();
  // A switch without width has nowhere to drag to.
  const float moved = w > 0 ? (p.x - touchStart.x) / w : 0;
  // Relative to the end the knob started from: an on switch 60 wide, dragged 15 to the left, gets
  // 1 - 0.25 = 0.75.
  dragPosition = std::clamp(moved + (value ? 1.0f : 0.0f), 0.0f, 1.0f);
  invalidate();
}

void GUISwitchBase::touchEnded(GUITouch* touch) {
  bool changed = false;
  if (dragging) {
    // That 0.75 is below DRAG_KEEP_ON, so the on switch goes off; an off switch goes on above
    // 0.01.
    const bool next = value ? dragPosition >= DRAG_KEEP_ON : dragPosition > DRAG_TURN_ON;
    changed = setValue(next, false, true);
    dragging = false;
    // setValue does not invalidate when the value stays the same, yet the knob must still leave
    // dragPosition for its end.
    invalidate();
  } else if (hitTest(touch->position())) {
    touch->cancelReceivers(this);
    changed = setValue(!value, true, true);
  }
  if (changed) guiPlaySound(value ? SOUND_ON : SOUND_OFF);
}

void GUISwitchBase::touchCancelled(GUITouch*) {
  // The value was never touched during the drag, so the knob falls back to its end.
  dragging = false;
  invalidate();
}

bool GUISwitchBase::canFocus() {
  if (!focusable) return false;
  return guiKeyboardNavigation(getNavigationMode());
}
