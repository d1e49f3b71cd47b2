// desktop/gui/doc/gui_doc_layout_state.cpp - moving the pen of a document layout: lines, floats and margins.
#include "desktop/gui/doc/gui_doc_layout_state.h"

#include "desktop/render/font/sg_font.h"
#include <algorithm>

// Keeps track of where the next inline item goes. Moving down a line uses lineAdvance for the
// distance, then restoreMargins to widen the bounds once y has reached a float's bottom. Font
// metrics read as 0 while no font is set.
int GUIDocLayoutState::fontHeight() const { return font ? font->cellHeight : 0; }

int GUIDocLayoutState::fontBaseline() const { return font ? font->baseline : 0; }

int GUIDocLayoutState::spaceAdvance() const { return font ? font->textWidth(" ", 1) : 0; }

int GUIDocLayoutState::lineAdvance() const {
  return std::max(lineHeight, static_cast<int>(static_cast<float>(fontHeight()) * lineHeightFactor));
}

void GUIDocLayoutState::restoreMargins() {
  // Each side is judged alone, and equality counts: with leftFloatBottom at 50, a y of 50 already
  // frees the left side.
  if (left > defaultLeft && y >= leftFloatBottom) left = defaultLeft;
  if (right < defaultRight && y >= rightFloatBottom) right = defaultRight;
}

void GUIDocLayoutState::clearFloats() {
  y = std::max({y, leftFloatBottom, rightFloatBottom});
  x = left = defaultLeft;
  right = defaultRight;
}

void GUIDocLayoutState::newLine() {
  x = left;
  // Has to precede the reset of lineHeight, which lineAdvance reads, and restoreMargins, which
  // tests the new y.
  y += lineAdvance();
  restoreMargins();
  lineHeight = 0;
  pendingSpace = false;
}

void GUIDocLayoutState::copyPositionTo(GUIDocLayoutState& outer) const {
  outer.x = x;
  outer.y = y;
  outer.pendingSpace = pendingSpace;
  outer.lineHeight = lineHeight;
  outer.left = left;
  outer.right = right;
  outer.leftFloatBottom = leftFloatBottom;
  outer.rightFloatBottom = rightFloatBottom;
}
