// desktop/gui/controls/gui_margin_linear_layout.cpp - the row inside margins, edge children widened into them.
#include "desktop/gui/controls/gui_margin_linear_layout.h"

void GUIMarginLinearLayout::layoutChildren() {
  layOutIn({margins.left, margins.top, getWidth() - margins.left - margins.right,
            getHeight() - margins.top - margins.bottom});
}

void GUIMarginLinearLayout::setMargins(const GUIMargins& m) {
  margins = m;
  setNeedsLayout();
}

void GUIMarginLinearLayout::placeChild(int index, const Rectf& rect) {
  GUIControl* child = children[static_cast<size_t>(index)];
  auto* taker = dynamic_cast<GUIMarginHandling*>(child);
  if (!taker) {
    child->setRect(rect);
    return;
  }
  GUIMargins m = margins;
  if (children.size() > 1) {
    if (index > 0) m.left = 0;
    if (index + 1 < static_cast<int>(children.size())) m.right = 0;
  }
  taker->setMargins(m);
  child->setRect(rect.x - m.left, rect.y - m.top, rect.width + m.left + m.right, rect.height + m.top + m.bottom);
}
