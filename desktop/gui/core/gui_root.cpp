// desktop/gui/core/gui_root.cpp - the root: pointer entry points, the hover registry, focus, key routing and the frame's draw.
#include "desktop/gui/core/gui_root.h"

#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_focus_display.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

namespace {
// Routes input, focus and drawing for one control tree. A pointer id owns a GUITouch in touchMap
// from its begin to its end or cancel; a pressed pointer goes to touchBegan, a hovering one to the
// controls in hoverRegistry, and a change between the two ends the old receivers first. setFocus
// records in focusChange what happened, and draw hands that to the focus display after the tree is
// laid out and drawn, then resets it. Swipes are turned into arrow keys and go through key like
// real ones.
constexpr float kTiny = 1e-20f;

unsigned long long idOf(const GUIPointerEvent& e) { return (unsigned long long)e.id; }
}  // namespace

GUIRoot::GUIRoot(float width, float height, int navigationMode)
    : GUIFocusCoordinator(this), navigationMode(navigationMode) {
  size = {width, height};
}

GUIRoot::~GUIRoot() {
  removeAllChildren();
  std::map<uint64_t, GUITouch*> remaining;
  // The map is emptied first, so a handler called by cancelAll finds no touch that is about to be
  // deleted.
  remaining.swap(touchMap);
  for (auto& entry : remaining) {
    entry.second->cancelAll();
    delete entry.second;
  }
  for (GUIControl* c : hoverRegistry) {
    // Controls can outlive the root, so their pointers back to it are cleared.
    c->hoverMode = 0;
    c->hoverRoot = nullptr;
  }
  hoverRegistry.clear();
  if (focused) focused->focusRoot = nullptr;
  focused = nullptr;
  focusRequest = nullptr;
}

// --- pointers ---

void GUIRoot::pointerBegin(int n, const GUIPointerEvent* events) {
  guiUpdateTime();
  for (int i = 0; i < n; i++) beginOne(events[i]);
}

void GUIRoot::pointerMoved(int n, const GUIPointerEvent* events) {
  guiUpdateTime();
  for (int i = 0; i < n; i++) moveOne(events[i]);
}

void GUIRoot::pointerEnded(int n, const GUIPointerEvent* events) {
  guiUpdateTime();
  for (int i = 0; i < n; i++) endOne(events[i]);
}

void GUIRoot::pointerCancelled(int n, const GUIPointerEvent* events) {
  guiUpdateTime();
  for (int i = 0; i < n; i++) {
    GUITouch* touch = findTouch(events[i].id);
    if (!touch) {
      logPrintf("GUIRoot", "pointerCancelled", LOG_WARN, "cancelled without begin id=0x%llx", idOf(events[i]));
      continue;
    }
    touch->cancelAll();
    destroyTouch(touch);
  }
}

GUITouch* GUIRoot::findTouch(uint64_t id) const {
  auto it = touchMap.find(id);
  return it == touchMap.end() ? nullptr : it->second;
}

void GUIRoot::beginOne(const GUIPointerEvent& e) {
  if (findTouch(e.id)) {
    logPrintf("GUIRoot", "pointerBegin", LOG_WARN, "begin without ended id=0x%llx", idOf(e));
    // Ending the old touch lets its receivers finish and frees it; storing over it in the map
    // would leak it.
    endOne(e);
  }
  auto* touch = new GUITouch(e);
  touchMap[e.id] = touch;
  if (e.pressed()) touchBegan(touch);
  else hover(touch);
}

void GUIRoot::moveOne(const GUIPointerEvent& e) {
  GUITouch* touch = findTouch(e.id);
  if (!touch) {
    logPrintf("GUIRoot", "pointerMoved", LOG_WARN, "moved without begin id=0x%llx", idOf(e));
    beginOne(e);
    return;
  }
  touch->event.x = e.x;
  touch->event.y = e.y;
  bool was = touch->event.pressed(), now = e.pressed();
  if (was && now) {
    touch->dispatchMove();
  } else if (!was && now) {
    // The receivers end while the touch still has its old pressure; only then does it change and
    // the press look for receivers of its own.
    touch->endAll();
    touch->event.pressure = e.pressure;
    touchBegan(touch);
  } else if (was && !now) {
    touch->endAll();
    touch->event.pressure = e.pressure;
    hover(touch);
  } else {
    // The pointer may have entered controls that take hovering pointers while inside.
    std::vector<GUIControl*> registry = hoverRegistry;
    for (GUIControl* c : registry) {
      // The loop runs over a copy, since an offer can change the registry, so each control is
      // checked for still being there. Those holding the touch are skipped, or they would be
      // offered it twice.
      if (!isRegistered(c) || c->hoverMode != 1 || c->holdsTouch(touch)) continue;
      if (c->hitTest(touch->position())) offerHover(c, touch);
    }
    touch->dispatchMove();
  }
}

void GUIRoot::endOne(const GUIPointerEvent& e) {
  GUITouch* touch = findTouch(e.id);
  if (!touch) {
    logPrintf("GUIRoot", "pointerEnded", LOG_WARN, "ended without begin id=0x%llx", idOf(e));
    return;
  }
  // A last change of position is delivered as a move before the end, so receivers finish at the
  // right place.
  if (std::fabs(touch->event.x - e.x) >= kTiny || std::fabs(touch->event.y - e.y) >= kTiny) moveOne(e);
  touch->endAll();
  destroyTouch(touch);
}

void GUIRoot::destroyTouch(GUITouch* touch) {
  touchMap.erase(touch->event.id);
  delete touch;
}

// --- hover ---

void GUIRoot::hover(GUITouch* touch) {
  std::vector<GUIControl*> registry = hoverRegistry;
  for (size_t i = registry.size(); i-- > 0;)
    if (isRegistered(registry[i])) offerHover(registry[i], touch);
}

// By address only: a control that an earlier offer destroyed has left the registry.
bool GUIRoot::isRegistered(const GUIControl* control) const {
  return std::find(hoverRegistry.begin(), hoverRegistry.end(), control) != hoverRegistry.end();
}

void GUIRoot::offerHover(GUIControl* control, GUITouch* touch) {
  // Mode 1 wants the pointer inside the control, mode 2 takes it anywhere.
  if (control->hoverMode == 1 && !control->hitTest(touch->position())) return;
  if (control->hoverMode != 1 && control->hoverMode != 2) return;
  control->hover(touch);
  touch->addReceiver(control);
}

void GUIRoot::registerHover(GUIControl* control, int mode) {
  control->hoverMode = mode;
  control->hoverRoot = this;
  hoverRegistry.push_back(control);
  // Pointers already hovering are offered to the new control at once, without waiting for a move.
  // They are gathered first so that handlers do not run while the map is being walked.
  std::vector<GUITouch*> current;
  for (auto& entry : touchMap)
    if (entry.second->event.pressure < 0) current.push_back(entry.second);
  for (GUITouch* t : current)
    if (isRegistered(control)) offerHover(control, t);
}

void GUIRoot::unregisterHover(GUIControl* control) {
  auto it = std::find(hoverRegistry.begin(), hoverRegistry.end(), control);
  if (it != hoverRegistry.end()) hoverRegistry.erase(it);
  control->hoverMode = 0;
  control->hoverRoot = nullptr;
}

// --- drawing and layout ---

void GUIRoot::draw() {
  guiUpdateTime();
  clipReset();
  layoutIfNeeded();
  GUIControl::draw();
  resolveFocusRequest();
  updateFocusDisplay();
  focusChange = 0;
}

void GUIRoot::layoutChildren() {
  // With swipeScale 5, swipeThreshold 50 and an 800x600 root the factor is 5 / 50 * 600 * 0.01 =
  // 0.6, so a swipe of 20 moves the ring by 12.
  if (swipeThreshold > 0) ringOffsetFactor = swipeScale / swipeThreshold * std::min(size.x, size.y) * 0.01f;
  GUIControl::layoutChildren();
}

void GUIRoot::resolveFocusRequest() {
  GUIControl* requested = focusRequest;
  // The request waits for a later frame while its control still needs layout, as the rectangles
  // the search compares may not be final yet.
  if (!requested || requested->needsLayout) return;
  focusRequest = nullptr;
  GUIFocusCoordinator* coordinator = requested->findFocusCoordinator();
  if (!coordinator) return;
  GUIControl* target = coordinator->findNext(nullptr, 0, requested, nullptr);
  if (!target) return;
  if (GUIRoot* root = target->getRoot()) root->setFocus(target);
}

void GUIRoot::updateFocusDisplay() {
  if (!focusDisplay) return;
  if (focused) {
    if (focused->visible && focused->isOnScreen()) {
      Rectf r = focused->getScreenRect();
      r.x += ringOffsetFactor * swipeOffset.x;
      r.y -= ringOffsetFactor * swipeOffset.y;
      focusDisplay->update(focusChange, &r);
    } else {
      // A focused control that is hidden or off screen loses the focus; the test below then
      // reports the loss in this same frame.
      setFocus(nullptr);
    }
  }
  if (!focused && focusChange != 0) focusDisplay->update(focusChange, nullptr);
  focusDisplay->drawDisplay();
}

// --- focus ---

void GUIRoot::setFocus(GUIControl* control) {
  if (control == focused) return;
  if (GUIControl* old = focused) {
    focusChange = control ? 3 : 2;
    // focused changes before the callbacks, so focusLost and the coordinators already see the new
    // state.
    focused = control;
    old->focusRoot = nullptr;
    if (old->getKeyboardInterface()) guiShowKeyboard(nullptr);
    old->focusLost();
    for (GUIFocusCoordinator* c = old->findFocusCoordinator(); c; c = c->nextCoordinator()) c->focusLeft(old);
  } else {
    // A loss and a gain within one frame are reported as a move, not as an appearance.
    focusChange = focusChange == 2 ? 3 : 1;
    focused = control;
  }
  // Read again, because a callback above may have moved the focus elsewhere.
  if (GUIControl* now = focused) {
    now->focusRoot = this;
    now->focusGained();
    for (GUIFocusCoordinator* c = now->findFocusCoordinator(); c; c = c->nextCoordinator()) c->focusEntered(now);
    if (GUIKeyboardInterface* keyboard = now->getKeyboardInterface()) guiShowKeyboard(keyboard);
  }
}

bool GUIRoot::hasFocusWithin(const GUIControl* control) const {
  return focused && focused->hasAncestorOrSelf(control);
}

void GUIRoot::dropFocusWithin(const GUIControl* control) {
  if (hasFocusWithin(control)) setFocus(nullptr);
  dropFocusRequestWithin(control);
}

void GUIRoot::dropFocusRequestWithin(const GUIControl* control) {
  if (focusRequest && focusRequest->hasAncestorOrSelf(control)) focusRequest = nullptr;
}

bool GUIRoot::key(int key, int modifiers) {
  if (focused) return focused->key(key, modifiers);
  // With nothing focused, modes 0 and 4 let an arrow key focus the control nearest the screen
  // origin, whichever way it points.
  if (modifiers != 0 || !guiKeyboardNavigation(navigationMode) || !guiIsArrowKey(key)) return false;
  GUIControl* nearest = findNext(nullptr, 0, nullptr, nullptr);
  if (!nearest) return false;
  setFocus(nearest);
  return true;
}

// --- swipes ---

void GUIRoot::focusSwipeBegan(const Vec2f& p) {
  swipeOffset = {0, 0};
  swipeStart = swipeLast = p;
}

void GUIRoot::focusSwipeMoved(const Vec2f& p) {
  swipeOffset.x += p.x - swipeLast.x;
  swipeOffset.y += p.y - swipeLast.y;
  swipeLast = p;
  float ax = std::fabs(swipeOffset.x), ay = std::fabs(swipeOffset.y);
  if (ax <= swipeThreshold && ay <= swipeThreshold) return;
  int arrow;
  // Positive y means up here: with a threshold of 50, an offset of (60, -20) gives Right and (10,
  // -60) gives Down.
  if (ax > ay) arrow = swipeOffset.x > 0 ? kGuiKeyRight : kGuiKeyLeft;
  else arrow = swipeOffset.y < 0 ? kGuiKeyDown : kGuiKeyUp;
  GUIControl* before = focused;
  // The offset starts over only when the focus really moved; otherwise it is kept and the next
  // movement tries again.
  if (key(arrow, 0) && focused != before) {
    swipeOffset = {0, 0};
    swipeStart = p;
  }
}

void GUIRoot::focusSwipeEnded() { swipeOffset = {0, 0}; }

// --- diagnostics ---

void GUIRoot::dumpPointerEvents(const char* object, const char* method, int level, int n,
                                const GUIPointerEvent* events) {
  for (int i = 0; i < n; i++) {
    const GUIPointerEvent& e = events[i];
    logPrintf(object, method, level, "%g: %s id=%p    %g,%g (%g)", appTime(), guiPointerTypeName(e.type).c_str(),
              reinterpret_cast<void*>(uintptr_t(e.id)), double(e.x), double(e.y), double(e.pressure));
  }
}
