// viewer/widgets/canvas_layout.cpp - marking a layout and laying it out when asked.
#include "viewer/widgets/canvas_layout.h"

#include "foundation/log/log.h"

// Guards drawing and size hints with one flag, so the overridable layout() runs before its results
// are used and not again until something marks it.
void CanvasLayout::layoutIfNeeded() {
  if (!needsLayout) return;
  layout();
  // Cleared last, so marks set by layout() itself do not cause another run.
  needsLayout = false;
}

LayoutSize CanvasLayout::getMinSize() {
  layoutIfNeeded();
  return {minWidth, minHeight};
}

LayoutSize CanvasLayout::getMaxSize() {
  layoutIfNeeded();
  return {maxWidth, maxHeight};
}

void CanvasLayout::draw() {
  layoutIfNeeded();
  CanvasWindowContainer::draw();
}

bool CanvasLayout::setSize(int32_t w, int32_t h) {
  needsLayout = true;
  return CanvasWindowContainer::setSize(w, h);
}

void CanvasLayout::add(CanvasWindow* child) {
  // A null child passes this test and goes on to the container.
  if (child && !dynamic_cast<LayoutBox*>(child)) {
    logPrintf("CanvasLayout", "add", LOG_ERROR, "a child of a layout must have size hints; refused");
    return;
  }
  needsLayout = true;
  CanvasWindowContainer::add(child);
}

void CanvasLayout::remove(CanvasWindow* child) {
  needsLayout = true;
  CanvasWindowContainer::remove(child);
}
