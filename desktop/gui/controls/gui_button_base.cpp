// desktop/gui/controls/gui_button_base.cpp - pressing, releasing, repeating and clicking.
#include "desktop/gui/controls/gui_button_base.h"

#include "desktop/base/counted_ref.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"

// A repeat still queued would call into the destroyed button.
GUIButtonBase::~GUIButtonBase() { stopRepeats(); }

void GUIButtonBase::stopRepeats() {
  if (!repeatTimer) return;
  // Runs until guiCancelCall returns false, so several queued calls go too; the argument is the
  // same empty one the repeats are queued with.
  while (guiCancelCall(repeatTimer, GUICallbackArg())) {
  }
}

bool GUIButtonBase::setPressed(bool p) {
  if (p == pressed) return false;
  pressed = p;
  invalidate();
  if (!autoRepeat) return true;
  if (p) {
    // Made once and kept, so stopRepeats can cancel with the callback that was queued.
    if (!repeatTimer) repeatTimer = GUIMethodCallback<GUIButtonBase>::make(this, &GUIButtonBase::repeatTick);
    guiCallLater(repeatTimer, GUICallbackArg(), REPEAT_DELAY);
  } else {
    stopRepeats();
  }
  return true;
}

void GUIButtonBase::repeatTick(const GUICallbackArg&, intptr_t) {
  // Queued before the click, so a callback that releases the button through setPressed(false)
  // cancels this repeat as well.
  guiCallLater(repeatTimer, GUICallbackArg(), REPEAT_INTERVAL);
  click(nullptr);
}

void GUIButtonBase::click(GUITouch*) {
  guiPlaySound(soundKind);
  // The first value is the tag cut to 32 bits, the second the full tag.
  const GUICallbackArg arg(this, static_cast<int32_t>(tag), tag);
  guiCallOrSchedule(callback, arg, immediateCallbacks);
}

void GUIButtonBase::touchBegan(GUITouch* touch) {
  if (touch->event.type != GUIPointerEvent::MouseWheel && !disabled) {
    touch->addReceiver(this);
    setPressed(true);
  }
  GUIControl::touchBegan(touch);
}

// With autoRepeat, leaving the button stops the repeats and coming back starts the full delay
// again.
void GUIButtonBase::touchMoved(GUITouch* touch) { setPressed(hitTest(touch->position())); }

void GUIButtonBase::touchCancelled(GUITouch*) { setPressed(false); }

void GUIButtonBase::touchEnded(GUITouch* touch) {
  // A last move outside has cleared pressed, so the release does not click.
  if (!pressed) return;
  // An immediate callback may drop the last other reference to the button.
  CountedRef<GUIControl> hold = CountedRef<GUIControl>::share(this);
  lastReleaseTime = guiTime();
  // Before the click, so the callback finds the button released and its repeats stopped.
  setPressed(false);
  click(touch);
  touch->cancelReceiversBelow(nullptr);
  touch->cancelReceivers(this);
}

bool GUIButtonBase::key(int k, int modifiers) {
  if (GUIControl::key(k, modifiers)) return true;
  if (k != ENTER_KEY) return false;
  // Clicks without passing through setPressed, so Enter shows no pressed look and starts no
  // repeats.
  click(nullptr);
  return true;
}

bool GUIButtonBase::canFocus() {
  if (!focusable || disabled) return false;
  return guiKeyboardNavigation(getNavigationMode());
}
