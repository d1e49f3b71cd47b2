// desktop/gui/popup/popup_bubble.cpp - the bubble panel: its parts, following its target, touches, keys and dismissal.
#include "desktop/gui/popup/popup_bubble.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/gui/popup/bubble_placement.h"
#include "desktop/gui/popup/popup_bubble_target.h"
#include <cmath>

namespace {

// Builds the bubble from its embedded images and close button, and turns drawing, touches, keys
// and focus changes into requests to others. The bubble does not place itself: draw compares the
// target's rectangle with the one seen last and asks the target for a layout, which does the
// placing. Dismissal also goes through the target: focusLeft calls dismiss, which hides the
// target, and that takes the bubble down. Without a target both paths do nothing.
constexpr float SLICE_FRACTION = 0.4375f;
constexpr float INITIAL_BEAK_OFFSET = 2.0f;
constexpr uint32_t CLOSE_NORMAL_COLOUR = 0x55000000;
constexpr uint32_t CLOSE_PRESSED_COLOUR = 0xffffffff;
constexpr float CHANGE_EPSILON = 1e-20f;

void setUpImage(GUIImage& image, const char* texture, int mode) {
  image.setImage(texture);
  image.mode = mode;
  if (mode == GUIImage::NINE_PART) image.sliceFraction = SLICE_FRACTION;
}

// The threshold is so small that a move of 0.01 pixel already counts as a change.
bool rectChanged(const Rectf& a, const Rectf& b) {
  return std::fabs(a.x - b.x) >= CHANGE_EPSILON || std::fabs(a.y - b.y) >= CHANGE_EPSILON ||
         std::fabs(a.width - b.width) >= CHANGE_EPSILON || std::fabs(a.height - b.height) >= CHANGE_EPSILON;
}

}  // namespace

PopupBubble::PopupBubble(GUIControl* menuTable) : GUIFocusCoordinator(this) {
  disabled = true;
  focusOccluder = true;
  noFocusDescend = false;
  setUpImage(background, "roundwithoutline", GUIImage::NINE_PART);
  setUpImage(mask, "bubblemask", GUIImage::NINE_PART);
  setUpImage(beak, "bubbleczubek", GUIImage::STRETCHED);
  setMargin(guiBubbleMargin());
  // Reads margin, so it has to follow setMargin; a margin of 8 gives an offset of 16.
  beakOffset = INITIAL_BEAK_OFFSET * margin;
  setColor(DEFAULT_COLOUR);
  for (GUIButtonState& s : closeButton.states) s.texture.load("close-icon");
  closeButton.states[GUIButton::NORMAL].backgroundColour = CLOSE_NORMAL_COLOUR;
  closeButton.states[GUIButton::PRESSED].backgroundColour = CLOSE_PRESSED_COLOUR;
  closeButton.background.mode = GUIImage::STRETCHED;
  closeButton.updateAppearance();
  closeButton.callback = GUIMethodCallback<PopupBubble>::make(this, &PopupBubble::onClose);
  addChild(&background);
  addChild(&beak);
  addChild(&mask);
  addChild(&closeButton);
  if (menuTable) {
    content = menuTable;
    // Placed below the close button, so the content cannot cover it.
    insertChildBefore(menuTable, &closeButton);
  }
}

// The embedded children go before the base would release them; no queued call may reach the bubble.
PopupBubble::~PopupBubble() {
  guiCancelCalls(this);
  removeAllChildren();
}

void PopupBubble::setMargin(float m) {
  margin = m;
  background.sliceSize = m;
  mask.sliceSize = m;
  // A margin of 8 makes the beak 20 wide and 16 high.
  beak.setSize(BEAK_WIDTH * m, BEAK_HEIGHT * m);
}

void PopupBubble::setColor(uint32_t argb) {
  background.color2 = argb;
  mask.color2 = argb;
  beak.color2 = argb;
  invalidate();
}

// Only passes the click on to the bubble's own callback; the bubble is not hidden here.
void PopupBubble::onClose(const GUICallbackArg& arg, intptr_t) { guiCallOrSchedule(callback, arg, immediateCallbacks); }

void PopupBubble::draw() {
  GUIButtonBase::draw();
  GUIControl* parent = getParent();
  if (!target || !parent) return;
  if (!target->isVisibleOnScreen()) {
    // The target's layoutChildren takes the bubble down when it finds the target off screen.
    target->setNeedsLayout();
    return;
  }
  const Rectf r = parent->convertRect({0, 0, target->getWidth(), target->getHeight()}, target);
  if (!rectChanged(r, watchedTargetRect)) return;
  // Stored before the request, so a target that rests causes no further layout on the following
  // frames.
  watchedTargetRect = r;
  target->setNeedsLayout();
}

void PopupBubble::touchBegan(GUITouch* touch) {
  GUIButtonBase::touchBegan(touch);
  // The base class goes first; the bubble takes the touch itself only when no receiver has been
  // added yet.
  if (touch->receivers.empty()) touch->addReceiver(this);
}

bool PopupBubble::key(int key, int modifiers) {
  if (content && content->key(key, modifiers)) return true;
  return GUIButtonBase::key(key, modifiers);
}

void PopupBubble::dismiss() {
  if (!target || !target->autoDismiss) return;
  GUIRoot* root = getRoot();
  if (!root) return;
  GUIControl* focused = root->getFocused();
  // Focus that moved to another control inside the bubble keeps it open; focus elsewhere, or no
  // focused control at all, hides the target.
  if (focused && focused->hasAncestorOrSelf(this)) return;
  target->setVisible(false);
}

void PopupBubble::focusLeft(GUIControl*) { dismiss(); }
