// desktop/gui/popup/gui_popup_manager.cpp - showing, replacing and closing popups, their geometry, durations and touches.
#include "desktop/gui/popup/gui_popup_manager.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_focus_coordinator.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_touch.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

namespace {

// Moves one shared border through zooms and cross-fades and swaps the popup controls inside it. A
// request becomes a PopupRecord, which showRecord either queues or starts; the animation's finish
// callback then clears busy, notifies the popup and starts the next request. current is a working
// copy of the stack's top: geometry is computed in current and must be written back to
// stack.back(). previous keeps the outgoing record, with its duration and control, until the
// finish callback has dealt with it.
constexpr float kMinSideFraction = 0.3f;  // of the usable area's shorter side
constexpr float kZoomScale = 0.1f;        // the border's size at the anchor point
constexpr float kBorderSliceFraction = 0.45f;
constexpr uint32_t kCloseButtonPressed = 0x88ffffff;
constexpr uint32_t kAlphaMask = 0xff000000u;

// A zero divisor yields 0, so a root or area without size puts no infinities into positions and
// durations.
float ratio(float a, float b) { return b != 0 ? a / b : 0; }

float distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// Insets c by b on each side: in a border 400 wide with b = 10, c starts at 10 and is 400 − 20 =
// 380 wide.
void anchorLikePopup(GUIControl& c, float b) {
  c.anchored = true;
  c.anchorOffset[0] = b;
  c.anchorOffset[1] = b;
  c.anchorOffset[2] = -2 * b;
  c.anchorOffset[3] = -2 * b;
  c.anchorFactor[0] = 0;
  c.anchorFactor[1] = 0;
  c.anchorFactor[2] = 1;
  c.anchorFactor[3] = 1;
}

void anchorToFill(GUIControl& c) {
  c.anchored = true;
  for (int i = 0; i < 4; i++) {
    c.anchorOffset[i] = 0;
    c.anchorFactor[i] = i < 2 ? 0.0f : 1.0f;
  }
}

// Animates c's colour (saved now) to target.
void fadeColour(GUIControl& c, uint32_t target, GUIEasing easing, float duration) {
  // The change made between the two save calls is what animStart plays, so the new colour has to
  // be set between them.
  c.animSaveStart();
  c.color = target;
  c.animSaveEnd();
  c.animStart(easing, duration);
}

}  // namespace

// Falls to about −0.008 at t = 2/9, is back at 0 at t = 1/3 and ends at exactly 1.
float popupEaseClose(float t) { return (3 * t - 1) * t * t / 2; }

void GUIPopupManager::TouchBlockingBorder::touchBegan(GUITouch* touch) {
  if (manager && manager->busy) return;
  GUIControl::touchBegan(touch);
}

GUIPopupManager::GUIPopupManager() {
  dim.focusOccluder = true;
  cover.focusOccluder = true;
  cover.color = COVER_COLOUR;
  border.manager = this;
  border.laysOutChildren = true;
  // The close button stays in the border for good. Popup controls go in at index 0 and the cover
  // at index 1, which keeps the button after both.
  border.addChild(&closeButton);
  laysOutChildren = true;
}

GUIPopupManager::~GUIPopupManager() {
  guiCancelCalls(this);
  removeFromParent();
  for (PopupRecord& r : stack) {
    r.control->removeFromParent();
    r.control->decref();
  }
  stack.clear();
  // Queued controls have not been put into the border yet, so only the queue's reference has to
  // go.
  for (PopupRecord& r : queue) r.control->decref();
  queue.clear();
  // The embedded controls go before the base would release them as children.
  border.removeAllChildren();
  removeAllChildren();
}

Rectf GUIPopupManager::popupArea() {
  return root ? Rectf{0, 0, root->getWidth(), root->getHeight()} : Rectf{};
}

// True means accepted, not visible: a request made during a transition waits in the queue and
// still returns true. point is a fraction of the anchor's size, so {0.5, 0.5} is its centre.
bool GUIPopupManager::show(GUIControl* control, GUIControl* anchor, Vec2f point, float baseDuration) {
  if (!control) {
    logPrintf("GUIPopupManager", "show", LOG_ERROR, "no control to show");
    return false;
  }
  if (!root) {
    logPrintf("GUIPopupManager", "show", LOG_ERROR, "no root to show the popup over");
    return false;
  }
  PopupRecord r;
  fillRecord(r, control, anchor, point, baseDuration);
  showRecord(r);
  return true;
}

// Takes all it needs from the anchor now, so a queued request doesn't depend on the anchor still
// existing when its turn comes. Needs a root.
void GUIPopupManager::fillRecord(PopupRecord& r, GUIControl* control, GUIControl* anchor, Vec2f point,
                                 float baseDuration) {
  r.manager = this;
  r.baseDuration = r.duration = baseDuration;
  r.control = control;
  // Null for a control that doesn't implement Notifications, hence the check before each
  // notification.
  r.notifications = dynamic_cast<Notifications*>(control);
  if (!anchor) anchor = root;
  r.anchorPoint = convertPoint({point.x * anchor->getWidth(), point.y * anchor->getHeight()}, anchor);
  r.anchorRect = convertRect({0, 0, anchor->getWidth(), anchor->getHeight()}, anchor);
  const float rw = root->getWidth(), rh = root->getHeight();
  // Fractions of the root let close aim at the right spot after a resize: x = 400 in a root 800
  // wide is kept as 0.5 and becomes 500 once the root is 1000 wide.
  r.anchorPointRel = {ratio(r.anchorPoint.x, rw), ratio(r.anchorPoint.y, rh)};
  r.anchorRectRel = {ratio(r.anchorRect.x, rw), ratio(r.anchorRect.y, rh), ratio(r.anchorRect.width, rw),
                     ratio(r.anchorRect.height, rh)};
}

// Needs a control in current. For an 800 × 600 area with border 10 and margin 20, the limits are
// 740 × 540 and the shortest side is 0.3 × 540 = 162. A preferred 300 × 100 becomes 300 × 162, the
// border lies at (240, 209) with size 320 × 182 and the content at (250, 219).
void GUIPopupManager::computeBorderRect() {
  const Vec2f preferred = current.control->getPreferredSize();
  const Rectf a = popupArea();
  const float b = borderWidth, m = areaMargin;
  const float maxW = a.width - 2 * (b + m), maxH = a.height - 2 * (b + m);
  const float minSide = kMinSideFraction * std::min(maxW, maxH);
  const float w = std::min(std::max(preferred.x, minSide), maxW);
  const float h = std::min(std::max(preferred.y, minSide), maxH);
  // Truncating the offset and deriving the border's size from it keeps both margins equal and
  // whole. A width of 301 in 800 gives 249 − 10 = 239 on each side and a border 322 wide.
  const float ox = std::trunc((a.width - w) / 2) - b, oy = std::trunc((a.height - h) / 2) - b;
  borderRect = {a.x + ox, a.y + oy, a.width - 2 * ox, a.height - 2 * oy};
  current.contentRect = {a.x + ox + b, a.y + oy + b, w, h};
}

// Adds the distances covered by the top-left and bottom-right corners, as a share of the area's
// diagonal, limited to 0 to 1. In 800 × 600 the diagonal is 1000, so two corners moving 250 each
// give 0.5.
float GUIPopupManager::travel(const Rectf& r1, const Rectf& r2) {
  const Rectf a = popupArea();
  const float diagonal = std::hypot(a.width, a.height);
  const float d = distance(r1.x, r1.y, r2.x, r2.y) +
                  distance(r1.x + r1.width, r1.y + r1.height, r2.x + r2.width, r2.y + r2.height);
  return std::clamp(ratio(d, diagonal), 0.0f, 1.0f);
}

void GUIPopupManager::showDuration() {
  const Rectf point{current.anchorPoint.x, current.anchorPoint.y, 0, 0};
  // The factor runs from 0.5 for no travel through 1 at half to 2 at full travel: a base of 0.4 s
  // gives 0.2, 0.4 or 0.8 s. contentRect must be computed first.
  current.duration = 0.5f * std::pow(4.0f, travel(point, current.contentRect)) * current.baseDuration;
}

void GUIPopupManager::moveDuration(const Rectf& from) {
  // The same curve, but not below the base duration, so travel under 0.5 takes the base time.
  current.duration = std::max(0.5f * std::pow(4.0f, travel(from, current.contentRect)) * current.baseDuration,
                              current.baseDuration);
}

Transform2D GUIPopupManager::zoomTransform(Vec2f anchor) const {
  Transform2D t;
  t.translate(anchor.x, anchor.y);
  t.scale(kZoomScale, kZoomScale);
  return t;
}

void GUIPopupManager::placeCloseButton() {
  const float c = guiMessageLineSize();
  closeButton.setRect(0, 0, c, c);
}

// Runs each time a popup comes up on an empty stack, because closeFinished takes the manager, dim
// and border out of the tree again.
void GUIPopupManager::attachFirstPopup() {
  root->addChild(this);
  anchorToFill(*this);
  setRect(0, 0, root->getWidth(), root->getHeight());
  addChild(&dim);
  anchorToFill(dim);
  dim.setRect(0, 0, getWidth(), getHeight());
  // Only records the colour change. showRecord starts the animation once the duration is known.
  dim.animSaveStart();
  dim.color = DIM_COLOUR;
  dim.animSaveEnd();
  dim.callback = GUIMethodCallback<GUIPopupManager>::make(this, &GUIPopupManager::dimTapped);
  addChild(&border);
  border.texture.load("rounded-shaded");
  border.mode = GUIImage::NINE_PART;
  border.sliceFraction = kBorderSliceFraction;
  border.sliceSize = borderWidth;
  border.overlay.load("papier");
  for (GUIButtonState& s : closeButton.states) s.texture.load("redclosex");
  closeButton.states[GUIButton::NORMAL].backgroundColour = 0xffffffff;
  closeButton.states[GUIButton::PRESSED].backgroundColour = kCloseButtonPressed;
  closeButton.background.mode = GUIImage::STRETCHED;
  closeButton.updateAppearance();
  closeButton.soundKind = CLOSE_SOUND;
  closeButton.callback = GUIMethodCallback<GUIPopupManager>::make(this, &GUIPopupManager::closeClicked);
  placeCloseButton();
}

void GUIPopupManager::showRecord(const PopupRecord& record) {
  if (busy) {
    // The caller may drop its reference as soon as show returns, so the queue needs its own.
    record.control->incref();
    queue.push_back(record);
    return;
  }
  previous = current;
  lastWasShow = true;
  // Set before the focus change and the hook, so a show made from either is queued instead of
  // starting inside this one.
  busy = true;
  current = record;
  root->setFocus(nullptr);
  willShowPopup();
  // Read before the push below, which would make the stack non-empty.
  const bool first = stack.empty();
  if (first) attachFirstPopup();
  stack.push_back(current);
  current.control->incref();
  anchorLikePopup(*current.control, borderWidth);
  computeBorderRect();
  if (first) {
    showDuration();
    dim.animStart(guiEaseSmooth, current.duration);
    border.addChild(current.control, 0);
    // The border starts at its final size, scaled down at the anchor point, so the animation is a
    // zoom and the contents aren't laid out at a tiny size.
    border.setSize(borderRect.width, borderRect.height);
    border.setGeometry(zoomTransform(current.anchorPoint));
    border.animSaveStart();
    border.setRect(borderRect);
    border.animSaveEnd();
    border.animStart(guiEaseOvershoot, current.duration);
    border.animCallback() = GUIMethodCallback<GUIPopupManager>::make(this, &GUIPopupManager::showFinished);
  } else {
    // Measured while the old control is still in the border at its old place, before the border is
    // given its new rectangle.
    moveDuration(convertRect({0, 0, previous.control->getWidth(), previous.control->getHeight()}, previous.control));
    border.animSaveStart();
    border.setRect(borderRect);
    border.animSaveEnd();
    border.animStart(guiEaseSmooth, current.duration);
    startCoverFade();
  }
  // The record was pushed before its content rectangle and duration were known, so the finished
  // copy replaces it.
  stack.back() = current;
  if (current.notifications) current.notifications->popupWillShow(current);
}

void GUIPopupManager::startCoverFade() {
  // The transition's time is in the record that started it: the new popup's when showing, the
  // closing one's when closing. The cover uses half to fade in and half to fade out, 0.25 s each
  // for 0.5 s.
  const float duration = lastWasShow ? current.duration : previous.duration;
  border.addChild(&cover, 1);
  anchorLikePopup(cover, borderWidth);
  // Same colour with alpha 0, 0x00eeeeee, so only the opacity changes during the fade.
  cover.color = COVER_COLOUR & ~kAlphaMask;
  fadeColour(cover, COVER_COLOUR, guiEaseSmooth, duration / 2);
  cover.animCallback() = GUIMethodCallback<GUIPopupManager>::make(this, &GUIPopupManager::swapContents);
}

void GUIPopupManager::swapContents(const GUICallbackArg&, intptr_t) {
  const float duration = lastWasShow ? current.duration : previous.duration;
  fadeColour(cover, COVER_COLOUR & ~kAlphaMask, guiEaseSmooth, duration / 2);
  cover.animCallback() = GUIMethodCallback<GUIPopupManager>::make(this, &GUIPopupManager::coverFinished);
  // Runs while the cover is opaque. Leaving the border doesn't free the old control: its stack
  // reference remains, or, when it is closing, is held until coverFinished.
  if (previous.control) border.removeChild(previous.control);
  border.addChild(current.control, 0);
}

void GUIPopupManager::finishPendingLayout() {
  if (!layoutPending) return;
  layoutPending = false;
  // With an empty stack there is no popup to place, and relayout would write to a stack top that
  // doesn't exist.
  if (!stack.empty()) relayout();
  invalidate();
}

void GUIPopupManager::focusPopup() {
  GUIFocusCoordinator* coordinator = current.control ? current.control->findFocusCoordinator() : nullptr;
  if (!coordinator) return;
  if (GUIControl* next = coordinator->findNext(nullptr, 0, this, nullptr)) next->takeFocus();
}

void GUIPopupManager::showFinished(const GUICallbackArg&, intptr_t) {
  busy = false;
  finishPendingLayout();
  if (current.notifications) current.notifications->popupDidShow(current);
  transitionFinished();
  focusPopup();
  // The notification or the hook may have started another transition. Then busy is set again and
  // the queue waits for that one to end.
  if (!busy) dequeue();
}

bool GUIPopupManager::close(float duration) {
  if (busy || stack.empty()) return false;
  lastWasShow = false;
  // Takes the record off but keeps its reference, since the control stays in view until the finish
  // callback releases it.
  stack.pop_back();
  current.baseDuration = current.duration = duration;
  if (GUIRoot* r = getRoot()) r->dropFocusWithin(current.control);
  if (!stack.empty()) {
    // Has to come before current is replaced: it measures from the popup below to the closing one,
    // whose record still is current.
    moveDuration(stack.back().contentRect);
    previous = current;
    current = stack.back();
    // The popup coming back is measured again, because the root may have changed size while it was
    // covered.
    computeBorderRect();
    stack.back() = current;
    border.animSaveStart();
    border.setRect(borderRect);
    border.animSaveEnd();
    border.animStart(guiEaseSmooth, previous.duration);
    startCoverFade();
  } else {
    const float rw = root->getWidth(), rh = root->getHeight();
    // The anchor is rebuilt from its fractions before showDuration measures the way back to it.
    current.anchorPoint = {current.anchorPointRel.x * rw, current.anchorPointRel.y * rh};
    current.anchorRect = {current.anchorRectRel.x * rw, current.anchorRectRel.y * rh,
                          current.anchorRectRel.width * rw, current.anchorRectRel.height * rh};
    showDuration();
    previous = current;
    // Cleared so that the next show doesn't take the closed control for a previous popup.
    current.control = nullptr;
    current.notifications = nullptr;
    fadeColour(dim, 0, guiEaseSmooth, previous.duration);
    border.animSaveStart();
    border.setGeometry(zoomTransform(previous.anchorPoint));
    border.animSaveEnd();
    border.animStart(popupEaseClose, previous.duration);
    border.animCallback() = GUIMethodCallback<GUIPopupManager>::make(
        this, &GUIPopupManager::closeFinished, reinterpret_cast<intptr_t>(previous.control));
  }
  if (previous.notifications) previous.notifications->popupWillClose(previous);
  busy = true;
  return true;
}

void GUIPopupManager::closeFinished(const GUICallbackArg&, intptr_t data) {
  auto* control = reinterpret_cast<GUIControl*>(data);
  // Copied before previous is cleared, so the notification still gets the full record.
  const PopupRecord closed = previous;
  previous.control = nullptr;
  previous.notifications = nullptr;
  if (stack.empty()) {
    // busy is still set here, so a popup shown from this notification is queued and starts from
    // dequeue below, after the border has been emptied.
    if (closed.notifications) closed.notifications->popupDidClose(closed);
    removeFromParent();
  }
  dim.removeFromParent();
  border.removeFromParent();
  border.removeChild(control);
  // Releases the reference the stack took in showRecord. It comes after the notification and the
  // removal because it may destroy the control.
  control->decref();
  busy = false;
  finishPendingLayout();
  transitionFinished();
  if (!busy) dequeue();
}

void GUIPopupManager::coverFinished(const GUICallbackArg&, intptr_t) {
  cover.removeFromParent();
  // Cleared before the notifications, unlike in closeFinished, so a show or close made from one of
  // them takes effect at once.
  busy = false;
  finishPendingLayout();
  if (lastWasShow) {
    if (current.notifications) current.notifications->popupDidShow(current);
  } else {
    // A copy: the closed popup's owner may show another one from its notification, which replaces previous.
    const PopupRecord closed = previous;
    previous.control = nullptr;
    previous.notifications = nullptr;
    if (closed.notifications) closed.notifications->popupDidClose(closed);
    if (closed.control) closed.control->decref();
  }
  transitionFinished();
  if (!busy) dequeue();
}

void GUIPopupManager::dequeue() {
  if (queue.empty()) return;
  // Copied and erased first: hooks and notifications run by showRecord may add to the queue, which
  // would invalidate a reference into it.
  PopupRecord r = queue.front();
  queue.erase(queue.begin());
  showRecord(r);
  // Only now, when the stack has its own reference, can the queue's go without destroying the
  // control.
  r.control->decref();
}

void GUIPopupManager::layoutChildren() {
  GUIControl::layoutChildren();
  if (busy) {
    // Moving the border now would disturb the running animation, so finishPendingLayout does it at
    // the end.
    layoutPending = true;
    return;
  }
  if (!stack.empty()) relayout();
}

// Needs a non-empty stack with current as its top. The border jumps to its new place without an
// animation.
void GUIPopupManager::relayout() {
  placeCloseButton();
  computeBorderRect();
  stack.back() = current;
  border.setRect(borderRect);
  if (current.notifications) current.notifications->popupDidRelayout(current);
}

void GUIPopupManager::touchBegan(GUITouch* touch) {
  // Wheel events and touches outside the border take the normal way through the children, where
  // dim can receive them.
  if (touch->event.type == GUIPointerEvent::MouseWheel || !border.hitTest(touch->position())) {
    GUIControl::touchBegan(touch);
    return;
  }
  const size_t receiversBefore = touch->receivers.size();
  if (!busy) border.touchBegan(touch);
  // If nothing in the border took the touch, the manager does. Otherwise a touch on an empty part
  // of the popup, or one made during a transition, would be left without a receiver.
  if (touch->receivers.size() == receiversBefore && !touch->consumed) touch->addReceiver(this);
}

void GUIPopupManager::dimTapped(const GUICallbackArg&, intptr_t) {
  // The tap is delivered at a later redraw, when the popup may already be gone.
  if (stack.empty()) return;
  guiPlaySound(CLOSE_SOUND);
  close(TAP_CLOSE_DURATION);
}

// Plays no sound itself, since the button's own soundKind provides it.
void GUIPopupManager::closeClicked(const GUICallbackArg&, intptr_t) { close(TAP_CLOSE_DURATION); }
