// desktop/gui/controls/gui_chain_layout.cpp - lining the visible children up and hitting only them.
#include "desktop/gui/controls/gui_chain_layout.h"

// Lines the visible children up and takes the row's length as its own width, which an outer layout
// can then use for placing; hits are decided by the children alone.
GUIChainLayout::GUIChainLayout() { passThrough = true; }

bool GUIChainLayout::hitTest(const Vec2f& point, Vec2f* local) {
  if (!visible) return false;
  // Filled in even when no child is hit.
  if (local) *local = getInverseScreenTransform().apply(point);
  for (GUIControl* child : children)
    if (child->hitTest(point)) return true;
  return false;
}

void GUIChainLayout::layoutChildren() {
  GUIControl::layoutChildren();
  const float h = getHeight();
  float x = 0;
  for (GUIControl* child : children) {
    if (!child->visible) continue;
    // Hidden children cost no gap: at height 20 and spacing 1, two visible ones give a width of
    // 41.
    if (x > 0) x += spacing;
    child->setRect(x, 0, h, h);
    x += h;
  }
  setSize(x, h);
  if (parent) parent->setNeedsLayout();
}
