// desktop/app/restricted_gui_banner.cpp - RestrictedGUIBanner: the info square, the bubble's pages and its keys.
#include "desktop/app/restricted_gui_banner.h"

#include "desktop/app/about_bubble_pages.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/scriptgui/bubble_target2.h"
#include <string>

// Shows an info button that opens and closes a help bubble with numbered pages. The button's
// callback builds the bubble on first use and toggles it; buttons inside the bubble either go to
// the share service or switch pages, and the back key returns to page 0 before it closes. The
// bubble counts as shown while its target is a visible child of this control, so opening and
// closing work by adding and removing that child.
RestrictedGUIBanner::RestrictedGUIBanner(GUIPopupMgrInterface* popups) : popups(popups) {
  buttonAction = GUIMethodCallback<RestrictedGUIBanner>::make(this, &RestrictedGUIBanner::infoPressed);
  infoButton = new GUIButton();
  infoButton->setImage(BUTTON_IMAGE);
  infoButton->color2 = BUTTON_COLOR;
  infoButton->callback = buttonAction;
  addChild(infoButton);
}

RestrictedGUIBanner::~RestrictedGUIBanner() {
  // Queued calls for this object are cancelled before its parts go away.
  guiCancelCalls(this);
  if (bubbleTarget) {
    // The target may be attached or not at this point; it is detached, then this object's
    // reference is given up.
    bubbleTarget->removeFromParent();
    bubbleTarget->decref();
  }
  infoButton->removeFromParent();
  infoButton->decref();
}

bool RestrictedGUIBanner::isBubbleShown() const {
  return bubbleTarget && bubbleTarget->getParent() == this && bubbleTarget->visible;
}

void RestrictedGUIBanner::infoPressed(const GUICallbackArg&, intptr_t) {
  if (!bubbleTarget) {
    bubble = new HelpBubble();
    bubble->docButtonCallback =
        GUIMethodCallback<RestrictedGUIBanner>::make(this, &RestrictedGUIBanner::bubbleButtonPressed);
    bubble->callback = GUIMethodCallback<RestrictedGUIBanner>::make(this, &RestrictedGUIBanner::bubbleClosed);
    bubble->syncMenuCallback();
    bubbleTarget = new BubbleTarget2(popups, true, bubble);
  }
  // Read before anything changes, since it decides both steps below: opening starts at page 0,
  // closing leaves the page alone.
  const bool shown = isBubbleShown();
  if (!shown) setPage(0);
  showBubble(!shown);
}

void RestrictedGUIBanner::showBubble(bool show) {
  // Closing relies on bubbleTarget being there, so callers have to build it or check isBubbleShown
  // first.
  if (!show) {
    bubbleTarget->closeBubble();
    bubbleTarget->removeFromParent();
    return;
  }
  // The target may still be a child, and is then not added twice.
  if (bubbleTarget->getParent() != this) addChild(bubbleTarget);
  bubbleTarget->setVisible(true);
  setNeedsLayout();
}

void RestrictedGUIBanner::setPage(int p) {
  page = p;
  if (bubble) bubble->setNeedsLayout();
  // The share hook is optional; without it the page is built with an empty share text.
  const std::string share = guiServices().sharePageHTML ? guiServices().sharePageHTML() : std::string();
  const std::string content = aboutBubblePage(p, share);
  if (bubble && bubbleTextEnabled) bubble->setText(content);
  pageShown = true;
}

void RestrictedGUIBanner::bubbleButtonPressed(const GUICallbackArg& arg, intptr_t) {
  // Share buttons are sorted out first, so their ids never reach the page range check below.
  if (arg.id >= FIRST_SHARE_ID && arg.id <= LAST_SHARE_ID) {
    if (guiServices().sharePageButton) guiServices().sharePageButton(arg.id);
    return;
  }
  // An id outside the known pages is ignored and the current page stays.
  if (arg.id < 0 || arg.id > LAST_PAGE_ID) return;
  pageShown = false;
  setPage(arg.id);
}

void RestrictedGUIBanner::bubbleClosed(const GUICallbackArg&, intptr_t) {
  // If the bubble has already been taken down, there is nothing left to close.
  if (isBubbleShown()) showBubble(false);
}

// Returns false when no bubble is shown, so the key is left to others. From page 2, the first
// press goes to page 0 and the second closes the bubble.
bool RestrictedGUIBanner::backKey() {
  if (!isBubbleShown()) return false;
  if (page == 0) {
    showBubble(false);
  } else {
    pageShown = false;
    setPage(0);
  }
  return true;
}

void RestrictedGUIBanner::layoutChildren() {
  const float w = getWidth(), h = getHeight();
  // Button and bubble target share a square at the right end: a control 300 wide and 40 high puts
  // it at x 260.
  infoButton->setRect(w - h, 0, h, h);
  if (bubbleTarget) bubbleTarget->setRect(w - h, 0, h, h);
  GUIControl::layoutChildren();
}

bool RestrictedGUIBanner::hitTest(const Vec2f& point, Vec2f* local) {
  Vec2f p;
  if (!GUIControl::hitTest(point, &p)) return false;
  if (local) *local = p;
  // Points left of the square miss, so the rest of the strip does not take input. The local point
  // is filled in even then.
  return p.x >= getWidth() - getHeight();
}
