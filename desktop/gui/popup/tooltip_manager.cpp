// desktop/gui/popup/tooltip_manager.cpp - following the hovering pointer, showing and removing tooltips.
#include "desktop/gui/popup/tooltip_manager.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_tooltip_info.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/gui/popup/bubble_placement.h"
#include "desktop/gui/popup/help_bubble.h"
#include <cmath>

namespace {

// Follows one hovering touch and turns its rest into a tooltip by means of two queued calls. hover
// and touchMoved start the wait through restartWait, onShowTimer looks up and shows the tooltip
// and queues the hide call, and hideTooltip ends it from whichever side comes first. The current
// record decides how a move is read: against its hot rectangle while a tooltip shows, against the
// last wait's position otherwise. The manager owns that record and one reference to its bubble.
constexpr float MM_PER_INCH = 25.4f;
constexpr float POINTER_BOX = 10;  // pixels around a pointer when the tooltip names no rectangle
constexpr float CHANGE_EPSILON = 1e-20f;

// Only the size counts, not the position; a rectangle with no width but some height is not zero.
bool isZero(const Rectf& r) { return std::fabs(r.width) < CHANGE_EPSILON && std::fabs(r.height) < CHANGE_EPSILON; }

bool contains(const Rectf& r, const Vec2f& p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace

// At 127 dpi a millimetre is 5 pixels, so the tolerance is 25 pixels.
TooltipManager::TooltipManager() : moveTolerance(guiEffectiveDpi() / MM_PER_INCH * MOVE_TOLERANCE_MM) {
  showTimer = GUIMethodCallback<TooltipManager>::make(this, &TooltipManager::onShowTimer);
  hideTimer = GUIMethodCallback<TooltipManager>::make(this, &TooltipManager::onHideTimer);
}

TooltipManager::~TooltipManager() {
  hideTooltip();
  guiCancelCalls(this);
}

GUITooltipInfo* TooltipManager::findTooltipAt(GUITouch* touch) {
  GUIRoot* root = getRoot();
  return root ? root->findTooltip(touch) : nullptr;
}

HelpBubble* TooltipManager::showTooltip(GUITouch* touch) {
  GUITooltipInfo* info = findTooltipAt(touch);
  if (!info || info == GUITooltipInfo::blocked()) return nullptr;
  // A record the manager already shows is kept; any other one on screen gives way.
  if (current && current != info) removeTooltip(current);
  current = info;
  const Vec2f p = touch->position();
  const Rectf around{p.x - POINTER_BOX / 2, p.y - POINTER_BOX / 2, POINTER_BOX, POINTER_BOX};
  // An unset rectangle becomes the whole control, still in the control's own coordinates, or
  // without a control a box around the pointer: for a pointer at (100, 50) it starts at (95, 45)
  // and is 10 wide and high.
  for (Rectf* r : {&info->targetRect, &info->hotRect}) {
    if (!isZero(*r)) continue;
    *r = info->control ? Rectf{0, 0, info->control->getWidth(), info->control->getHeight()} : around;
  }
  // A record that already has its bubble returns here, so its rectangles are not converted to
  // screen coordinates a second time.
  if (info->bubble) return static_cast<HelpBubble*>(info->bubble);
  if (info->control) {
    info->targetRect = info->control->localToScreenRect(info->targetRect);
    info->hotRect = info->control->localToScreenRect(info->hotRect);
  }
  auto* bubble = new HelpBubble;
  bubble->setText(info->text);
  // The creation reference is not given back: the record keeps it until removeTooltip.
  addChild(bubble);
  placeBubble(bubble, info->targetRect, this, nullptr);
  info->bubble = bubble;
  return bubble;
}

void TooltipManager::removeTooltip(GUITooltipInfo* info) {
  if (!info) return;
  guiCancelCall(hideTimer, GUICallbackArg());
  if (GUIControl* bubble = info->bubble) {
    bubble->removeFromParent();
    bubble->decref();
  }
  delete info;
}

void TooltipManager::hideTooltip() {
  removeTooltip(current);
  current = nullptr;
}

void TooltipManager::layoutChildren() {
  GUIControl::layoutChildren();
  const Vec2f s{getWidth(), getHeight()};
  // A layout at an unchanged size leaves the tooltip alone.
  if (std::fabs(s.x - lastSize.x) < CHANGE_EPSILON && std::fabs(s.y - lastSize.y) < CHANGE_EPSILON) return;
  lastSize = s;
  hideTooltip();
}

void TooltipManager::restartWait(const Vec2f& position) {
  lastPosition = position;
  guiCallLater(showTimer, GUICallbackArg(), showDelay);
}

void TooltipManager::hover(GUITouch* touch) {
  // Further pointers are ignored until the tracked one ends or is cancelled.
  if (trackedTouch) return;
  trackedTouch = touch;
  restartWait(touch->position());
}

void TooltipManager::touchMoved(GUITouch* touch) {
  if (touch != trackedTouch) return;
  const Vec2f p = touch->position();
  if (current) {
    if (contains(current->hotRect, p)) return;
    hideTooltip();
    restartWait(p);
    return;
  }
  // Small moves leave lastPosition as it is, so slow drift adds up: with a tolerance of 25 pixels,
  // three moves of 10 in one direction restart the wait at the third. After the hide delay has run
  // out, this is also what starts a new wait.
  if (distance(p, lastPosition) < moveTolerance) return;
  guiCancelCall(showTimer, GUICallbackArg());
  restartWait(p);
}

void TooltipManager::touchEnded(GUITouch* touch) { forgetTouch(touch); }

void TooltipManager::touchCancelled(GUITouch* touch) { forgetTouch(touch); }

void TooltipManager::forgetTouch(GUITouch* touch) {
  // The tooltip goes whichever touch ended; the calls and the tracked pointer are cleared only for
  // the tracked one.
  hideTooltip();
  if (touch != trackedTouch) return;
  trackedTouch = nullptr;
  guiCancelCall(showTimer, GUICallbackArg());
  guiCancelCall(hideTimer, GUICallbackArg());
}

void TooltipManager::onShowTimer(const GUICallbackArg&, intptr_t) {
  if (!trackedTouch) return;
  showTooltip(trackedTouch);
  // Nothing is queued when no tooltip was found under the pointer.
  if (current) guiCallLater(hideTimer, GUICallbackArg(), hideDelay);
}

void TooltipManager::onHideTimer(const GUICallbackArg&, intptr_t) { hideTooltip(); }
