// desktop/gui/core/gui_touch.cpp - capturing, releasing and the dispatch loops of one touch.
#include "desktop/gui/core/gui_touch.h"

#include "desktop/base/counted_ref.h"
#include "desktop/gui/core/gui_control.h"
#include "foundation/log/log.h"
#include <algorithm>

namespace {
bool contains(const std::vector<GUIControl*>& list, const GUIControl* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}
void eraseOne(std::vector<GUIControl*>& list, const GUIControl* c) {
  auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) list.erase(it);
}
}  // namespace

// Receivers hold this touch in their own touches lists, so they must let go before it is
// destroyed.
GUITouch::~GUITouch() {
  if (!receivers.empty()) {
    logPrintf("", "", LOG_ERROR, "receivers.size() != 0 w ~GUITouch to blad!\n");
    // A count left above zero would keep endDispatch from applying the releases.
    dispatching = 0;
    cancelAll();
  }
}

// Links both sides: the touch lists the control, newest first, and the control lists the touch.
void GUITouch::addReceiver(GUIControl* control) {
  if (contains(receivers, control)) return;
  receivers.insert(receivers.begin(), control);
  control->touches.push_back(this);
}

// The control's own list is updated at once, but during a dispatch the receivers entry stays,
// marked released, until endDispatch. A second call therefore answers false and adds no second
// mark.
bool GUITouch::removeReceiver(GUIControl* control) {
  auto it = std::find(control->touches.begin(), control->touches.end(), this);
  bool held = it != control->touches.end();
  if (held) control->touches.erase(it);
  if (dispatching > 0) {
    if (contains(receivers, control) && !contains(released, control)) released.push_back(control);
  } else {
    eraseOne(receivers, control);
  }
  return held;
}

bool GUITouch::isReleased(const GUIControl* control) const { return contains(released, control); }

void GUITouch::cancelReceivers(GUIControl* except) {
  std::vector<GUIControl*> snapshot = receivers;
  beginDispatch();
  for (GUIControl* c : snapshot) {
    // An earlier handler may have released or removed this control, so the pointer is only
    // compared here, before anything dereferences it.
    if (c == except || isReleased(c) || !contains(receivers, c)) continue;
    CountedRef<GUIControl> hold = CountedRef<GUIControl>::share(c);
    removeReceiver(c);
    c->touchCancelled(this);
  }
  endDispatch();
}

// Unlike cancelReceivers, this calls the handler first, so the control still lists the touch
// during touchCancelled; a handler that already let go makes the removal after it harmless.
void GUITouch::cancelReceiversBelow(GUIControl* ancestor) {
  std::vector<GUIControl*> snapshot = receivers;
  beginDispatch();
  for (GUIControl* c : snapshot) {
    if (isReleased(c) || !contains(receivers, c)) continue;
    if (ancestor && !c->hasAncestor(ancestor)) continue;
    CountedRef<GUIControl> hold = CountedRef<GUIControl>::share(c);
    c->touchCancelled(this);
    removeReceiver(c);
  }
  endDispatch();
}

void GUITouch::dispatchMove() { runLoop(Loop::Move); }
void GUITouch::endAll() { runLoop(Loop::End); }
void GUITouch::cancelAll() { runLoop(Loop::Cancel); }

void GUITouch::runLoop(Loop loop) {
  // The receivers as they are now: one captured during the loop waits for the next event.
  std::vector<GUIControl*> snapshot = receivers;
  beginDispatch();
  for (GUIControl* c : snapshot) {
    if (isReleased(c) || !contains(receivers, c)) continue;
    // Held for the call: a receiver that removes itself from its parent must outlive its own handler.
    CountedRef<GUIControl> hold = CountedRef<GUIControl>::share(c);
    switch (loop) {
      case Loop::Move:
        // Only a hovering touch can leave this way; a pressed one keeps sending moves to its
        // receiver outside the control's bounds.
        if (!event.pressed() && c->hoverMode == 1 && !c->hitTest(position())) {
          removeReceiver(c);
          c->touchEnded(this);
        } else {
          c->touchMoved(this);
        }
        break;
      case Loop::End:
        // Removed before the call, so the handler no longer finds this touch among the control's
        // touches.
        removeReceiver(c);
        c->touchEnded(this);
        break;
      case Loop::Cancel:
        removeReceiver(c);
        c->touchCancelled(this);
        break;
    }
  }
  endDispatch();
}

void GUITouch::endDispatch() {
  // Loops can nest when a handler starts another: the inner one lowers the count from 2 to 1 and
  // returns, leaving the marks for the outer one.
  if (--dispatching > 0) return;
  dispatching = 0;
  std::vector<GUIControl*> done;
  done.swap(released);
  for (GUIControl* c : done) eraseOne(receivers, c);
}
