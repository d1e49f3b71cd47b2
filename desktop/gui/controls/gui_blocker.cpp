// desktop/gui/controls/gui_blocker.cpp - swallowing touches and telling taps from drags.
#include "desktop/gui/controls/gui_blocker.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_tooltip_info.h"
#include "desktop/gui/core/gui_touch.h"

bool GUIBlocker::hitTest(const Vec2f& point, Vec2f* local) {
  if (local) *local = getInverseScreenTransform().apply(point);
  return true;
}

void GUIBlocker::touchBegan(GUITouch* touch) {
  const size_t receiversBefore = touch->receivers.size();
  GUIControl::touchBegan(touch);
  if (touch->receivers.size() != receiversBefore || touch->consumed) return;
  tapStart = touches.empty() ? touch->position() : Vec2f{NO_TAP, NO_TAP};
  touch->addReceiver(this);
}

void GUIBlocker::touchMoved(GUITouch*) {}

void GUIBlocker::touchEnded(GUITouch* touch) {
  // The ending touch has been let go already; one still held makes this no tap.
  if (!touches.empty()) return;
  if (distance(touch->position(), tapStart) >= TAP_RADIUS_IN_DRAG_THRESHOLDS * guiDragThreshold) return;
  if (!callback) return;
  GUICallbackArg arg;
  arg.object = this;
  guiCallOrSchedule(callback, arg, immediateCallbacks);
}

void GUIBlocker::touchCancelled(GUITouch*) { tapStart = Vec2f{NO_TAP, NO_TAP}; }

GUITooltipInfo* GUIBlocker::findTooltip(GUITouch*) { return GUITooltipInfo::blocked(); }
