// desktop/gui/controls/gui_inner_scroll.cpp - drawing the children a scroll shows and stretching the content's background.
#include "desktop/gui/controls/gui_inner_scroll.h"

#include "desktop/gui/controls/gui_scroll.h"
#include <algorithm>

void GUIInnerScroll::draw() {
  dirty = false;
  if (color != 0) drawBackground();
  const Rectf view = getParentBounds();
  for (drawIndex = 0; drawIndex < int(children.size()); drawIndex++) {
    GUIControl* child = children[size_t(drawIndex)];
    if (!child->visible) continue;
    if (parent && !guiRectsIntersect(child->getRect(), view)) continue;
    drawChild(child);
  }
  drawIndex = -1;
}

void GUIInnerScroll::layoutChildren() {
  GUIControl::layoutChildren();
  if (!background) return;
  const float sw = parent ? parent->getWidth() : 0, sh = parent ? parent->getHeight() : 0;
  Rectf r{0, 0, std::max(getWidth(), sw), std::max(getHeight(), sh)};
  if (auto* scroll = dynamic_cast<GUIScroll*>(parent)) {
    if (scroll->horizontal) {
      r.x -= sw;
      r.width += 2 * sw;
    }
    if (scroll->vertical) {
      r.y -= sh;
      r.height += 2 * sh;
    }
  }
  background->setRect(r);
}

void GUIInnerScroll::setBackground(GUIControl* control) {
  if (control == background) return;
  if (background) removeChild(background);
  background = control;
  if (control) addChild(control, 0);
  setNeedsLayout();
}
