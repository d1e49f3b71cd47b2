// canvas/canvas_window_container.cpp - drawing, sizing and placing child windows, and passing presses, moves and hints to them.
#include "canvas/canvas_window_container.h"

#include "canvas/dcanvas_window.h"
#include "foundation/math/random_generator.h"
#include <algorithm>
#include <cmath>

// Draws child windows from the first in the list to the last and offers presses in the opposite
// order. mouseDown() stamps the children that take a button, and mouseUp() and mouseMove() find
// them again by comparing stamps with pressCounter. Handlers may change the list during such a
// walk, so the loops recheck the bound or work on a copy of the list. Requests to refresh collect
// in refreshRequested, which the mouse methods pass to the back-end and draw() clears.
CanvasWindowContainer::~CanvasWindowContainer() {
  goneCallbacks.action(reinterpret_cast<intptr_t>(this));
  while (!children.empty()) remove(children.back());
}

void CanvasWindowContainer::draw() {
  // Cleared before the children draw, so that a request made while drawing is kept for the next
  // check.
  refreshRequested = false;
  CanvasDrawing_Impl* own = drawingImpl();
  if (fillBackground && own) {
    own->setColor(background[0], background[1], background[2], background[3]);
    own->fillAll();
  }
  // By index: a child's drawing may take windows away.
  for (size_t i = 0; i < children.size(); i++) {
    CanvasWindow* child = children[i];
    if (clipChildren && (child->x >= width || child->y >= height || child->x < -child->width ||
                         child->y < -child->height))
      continue;
    // Set anew for each child, in the child's own coordinates; otherwise it would draw under the
    // clip left by the one before.
    if (CanvasDrawing_Impl* c = child->drawingImpl()) c->setClip(0, 0, child->width, child->height);
    child->draw();
  }
}

void CanvasWindowContainer::refreshIfRequested() {
  if (!refreshRequested) return;
  if (CanvasDrawing_Impl* own = drawingImpl()) own->refresh();
}

int32_t CanvasWindowContainer::mouseDown(int px, int py, int32_t buttons) {
  // Makes the stamps of the previous press stale, so children that took it get no further moves or
  // releases unless they take this one too.
  pressCounter++;
  if (mouseCallbacks.size() > 0) {
    CanvasPoint point{px, py};
    mouseCallbacks.action(reinterpret_cast<intptr_t>(&point));
  }
  int32_t remaining = buttons, taken = 0;
  // A callback may have changed the list; index from the end, checking the bound each time.
  for (size_t i = children.size(); i-- > 0 && remaining != 0;) {
    if (i >= children.size()) continue;
    CanvasWindow* child = children[i];
    if (!child->contains(px, py)) continue;
    const int32_t result = child->mouseDown(px - child->x, py - child->y, remaining);
    if (result == 0) continue;
    child->pressStamp = pressCounter;
    taken |= result;
    // Buttons already taken are not offered to the children below: with buttons 3, a top child
    // that returns 1 leaves 2 for the next.
    remaining &= ~result;
  }
  refreshIfRequested();
  return takeAllButtons ? buttons : taken;
}

void CanvasWindowContainer::mouseUp(int px, int py, int32_t buttons) {
  // The copied list may name windows that a handler has since removed or destroyed. holds() only
  // compares pointers, so it must come before child is used.
  for (CanvasWindow* child : pressedChildren())
    if (holds(child)) child->mouseUp(px - child->x, py - child->y, buttons);
  refreshIfRequested();
}

void CanvasWindowContainer::mouseMove(int px, int py, int32_t buttons) {
  for (CanvasWindow* child : pressedChildren())
    if (holds(child)) child->mouseMove(px - child->x, py - child->y, buttons);
  refreshIfRequested();
}

std::vector<CanvasWindow*> CanvasWindowContainer::pressedChildren() const {
  std::vector<CanvasWindow*> pressed;
  for (CanvasWindow* child : children)
    if (child->pressStamp == pressCounter) pressed.push_back(child);
  return pressed;
}

bool CanvasWindowContainer::holds(const CanvasWindow* child) const {
  return std::find(children.begin(), children.end(), child) != children.end();
}

bool CanvasWindowContainer::setSize(int32_t w, int32_t h) {
  width = std::max<int32_t>(w, 1);
  height = std::max<int32_t>(h, 1);
  // The new size must be stored first, since parentResized() reads it from the parent.
  for (size_t i = 0; i < children.size(); i++) children[i]->parentResized();
  return true;
}

SString CanvasWindowContainer::hint(int px, int py) {
  for (size_t i = children.size(); i-- > 0;) {
    CanvasWindow* child = children[i];
    if (!child->contains(px, py)) continue;
    SString text = child->hint(px - child->x, py - child->y);
    // A child without a hint does not hide the hint of a child beneath it.
    if (text.len() > 0) return text;
  }
  return SString();
}

void CanvasWindowContainer::add(CanvasWindow* child) {
  if (!child) return;
  if (children.size() == children.capacity()) {
    const size_t old = children.size();
    // Grows by about an eighth plus 4: a full list of 8 gets room for 8 + 1 + 4 = 13.
    children.reserve(old + (old + 1) / 8 + 4);
  }
  children.push_back(child);
  child->parent = this;
  // A cached picture of the container must not go on without the child.
  refreshRequested = true;
  child->attached(this, int(children.size()));
}

void CanvasWindowContainer::remove(CanvasWindow* child) {
  if (!child) return;
  for (size_t i = 0; i < children.size(); i++) {
    if (children[i] != child) continue;
    // Keeps currentChild on the same window when an earlier one goes: 2 becomes 1 after index 0 is
    // removed. Removing the current child itself moves it one back, to -1 from the first place.
    if (currentChild >= int32_t(i)) currentChild--;
    children.erase(children.begin() + ptrdiff_t(i));
    refreshRequested = true;
    break;
  }
  // Cleared before detached(), so the hook sees a window without a parent and learns the container
  // from its argument.
  child->parent = nullptr;
  child->detached(this);
}

CanvasWindow* CanvasWindowContainer::findChildAt(int px, int py) const {
  for (size_t i = children.size(); i-- > 0;)
    if (children[i]->contains(px, py)) return children[i];
  return nullptr;
}

bool CanvasWindowContainer::overlaps(const CanvasWindow* a, const CanvasWindow* b) {
  // Strict comparisons: windows that only share an edge do not overlap. placeWindow() relies on
  // this when it puts a window right against another.
  return a->x < b->x + b->width && b->x < a->x + a->width && a->y < b->y + b->height && b->y < a->y + a->height;
}

// w should not yet be among the children, or it would block itself. Each move raises x, or raises
// y and restarts at x = 0, so the search ends.
bool CanvasWindowContainer::placeWindow(CanvasWindow* w) {
  if (!w) return false;
  const size_t count = children.size();
  for (;;) {
    const CanvasWindow* blocking = nullptr;
    for (size_t i = 0; i < count && !blocking; i++) {
      const CanvasWindow* c = children[i];
      if (c->width <= 0 || c->height <= 0) continue;
      // Frameless decorated windows (labels, say) may be covered.
      if (const auto* d = dynamic_cast<const DCanvasWindow*>(c); d && (d->style & 3) != 3) continue;
      if (overlaps(c, w)) blocking = c;
    }
    if (!blocking) return true;
    // In a container 300 wide, a window 100 wide goes beside a blocker ending at 150, as 150 <=
    // 200; if the blocker ends at 250, it goes to the left edge below.
    if (blocking->x + blocking->width <= width - w->width) {
      w->x = blocking->x + blocking->width;
    } else if (blocking->y + blocking->height <= height - w->height) {
      w->x = 0;
      w->y = blocking->y + blocking->height;
    } else {
      break;
    }
    w->changeCount++;
  }
  RandomGenerator& random = getRandomGenerator();
  // The max with 1 keeps the random range from turning negative when w is larger than the
  // container.
  w->y = int32_t(std::floor(random.nextUnit() * std::max(1, height - w->height)));
  w->x = int32_t(std::floor(random.nextUnit() * std::max(1, width - w->width)));
  w->changeCount++;
  return false;
}
