// desktop/app/gui_grid_inner_scroll.cpp - what presses do to the cells of a grid.
#include "desktop/app/gui_grid_inner_scroll.h"

#include "desktop/app/gui_grid.h"

int GUIGridInnerScroll::itemAt(GUITouch*, const Vec2f& point) { return grid ? grid->indexAt(point.x, point.y) : -1; }

void GUIGridInnerScroll::pressBegan(int index) {
  if (!grid->isSelected(index)) grid->highlightCell(index, true);
}

// Pressing has already lit the cell, so takeSelection only turns off the old selection's
// highlight. A release on the selected cell changes no selection but still activates it.
void GUIGridInnerScroll::pressReleased(int index, GUITouch*) {
  if (!grid) return;
  if (!grid->isSelected(index)) grid->takeSelection(index);
  grid->activateSelected();
}

// The selected cell keeps its highlight.
void GUIGridInnerScroll::pressCancelled(int index) {
  if (grid && !grid->isSelected(index)) grid->highlightCell(index, false);
}
