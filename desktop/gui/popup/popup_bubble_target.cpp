// desktop/gui/popup/popup_bubble_target.cpp - showing, placing and hiding a target's bubble.
#include "desktop/gui/popup/popup_bubble_target.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/popup/bubble_placement.h"
#include "desktop/gui/popup/popup_bubble.h"

// Drives the bubble through layouts and a queued call. A layout that finds the target on screen
// and the bubble without a parent queues onShow, which adds the bubble and asks for another
// layout, and that one places it. Having a parent is the only sign that the bubble is shown, so an
// override of showBubbleControl has to give it one and an override of hideBubble has to take it
// away.
PopupBubbleTarget::PopupBubbleTarget(PopupBubble* b) {
  showCallback = GUIMethodCallback<PopupBubbleTarget>::make(this, &PopupBubbleTarget::onShow);
  setBubble(b);
}

// A queued show must not reach a target that is gone.
PopupBubbleTarget::~PopupBubbleTarget() {
  guiCancelCalls(this);
  releaseBubble();
}

void PopupBubbleTarget::releaseBubble() {
  if (!bubble) return;
  bubble->removeFromParent();
  // Another holder of a reference may keep the bubble alive, so its pointer back to this target is
  // cleared first.
  if (bubble->target == this) bubble->target = nullptr;
  bubble->decref();
  bubble = nullptr;
}

void PopupBubbleTarget::setBubble(PopupBubble* b) {
  if (b == bubble) return;
  releaseBubble();
  bubble = b;
  if (bubble) bubble->target = this;
}

Rectf PopupBubbleTarget::getBubbleArea() {
  GUIControl* parent = bubble ? bubble->getParent() : nullptr;
  return parent ? Rectf{0, 0, parent->getWidth(), parent->getHeight()} : Rectf{};
}

GUIControl* PopupBubbleTarget::getBubbleParent() { return getRoot(); }

void PopupBubbleTarget::showBubbleControl(PopupBubble* b) {
  if (GUIControl* parent = getBubbleParent()) parent->addChild(b, -1);
}

void PopupBubbleTarget::hideBubble(PopupBubble* b) {
  if (b) b->removeFromParent();
}

void PopupBubbleTarget::closeBubble() { hideBubble(bubble); }

void PopupBubbleTarget::setVisible(bool v) {
  // Compares with the old state, so it runs before the base class changes it; setting the same
  // value again neither lays out nor hides.
  if (v && !visible) setNeedsLayout();
  else if (!v && visible) hideBubble(bubble);
  GUIControl::setVisible(v);
}

void PopupBubbleTarget::layoutChildren() {
  GUIControl::layoutChildren();
  if (!bubble) return;
  if (!isVisibleOnScreen()) {
    hideBubble(bubble);
    return;
  }
  GUIControl* container = bubble->getParent();
  if (!container) {
    // Several layouts may come before the call runs; onShow returns early once the bubble has a
    // parent.
    guiCallLater(showCallback, GUICallbackArg(), 0);
    return;
  }
  const Rectf area = getBubbleArea();
  placeBubble(bubble, getScreenRect(), container, &area);
}

void PopupBubbleTarget::onShow(const GUICallbackArg&, intptr_t) {
  if (!bubble || bubble->getParent()) return;
  showBubbleControl(bubble);
  setNeedsLayout();
  // The focus moves into the bubble when it was on the target or around it.
  GUIRoot* root = getRoot();
  GUIControl* focused = root ? root->getFocused() : nullptr;
  // With the focus inside, the bubble can later notice it leaving and dismiss itself.
  if (focused && hasAncestorOrSelf(focused)) root->requestFocus(bubble);
}
