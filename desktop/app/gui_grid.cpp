// desktop/app/gui_grid.cpp - the grid's columns, its window of built cells, selection and keyboard moves.
#include "desktop/app/gui_grid.h"

#include "desktop/app/gui_grid_inner_scroll.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include <algorithm>
#include <cmath>

// Shows a long list as rows and columns while keeping controls only for a window of items around
// the visible part. Layout derives the columns and rows from the width; each draw then resizes or
// moves the window and places its cells. The item at position i of the window has index first + i.
// Selection is an item index, so it stays valid when its cell is no longer built.
GUIGrid::GUIGrid() : GUICellBased(new GUIGridInnerScroll(this)) {
  inner = static_cast<GUIGridInnerScroll*>(getContent());
  inner->decref();  // the scroll's child list holds it
}

// The inner scroll still exists while the base class is destroyed, so its pointer back to the grid
// is cleared first.
GUIGrid::~GUIGrid() { inner->grid = nullptr; }

void GUIGrid::setMargins(const GUIMargins& m) {
  if (m.left == margins.left && m.top == margins.top && m.right == margins.right && m.bottom == margins.bottom) return;
  margins = m;
  setNeedsLayout();
}

void GUIGrid::setCellHeight(int h) {
  h = std::max(1, h);  // a zero height would divide by zero
  if (h == cellHeight) return;
  cellHeight = h;
  setNeedsLayout();
}

void GUIGrid::setCellWidth(int w) {
  w = std::max(1, w);
  if (w == cellWidth) return;
  cellWidth = w;
  setNeedsLayout();
}

void GUIGrid::highlightCell(int index, bool on) {
  if (!handler || index < 0) return;
  // An item outside the window has no control, and then there is nothing to highlight.
  if (GUIControl* c = builtCell(index)) handler->highlight(index, c, on);
}

void GUIGrid::activateSelected() {
  if (handler && selected >= 0) handler->selected(selected, builtCell(selected), false);
}

// Only removes the old highlight; highlighting the new cell is left to the caller, as the Enter
// key below does beforehand.
void GUIGrid::takeSelection(int index) {
  highlightCell(selected, false);
  selected = index;
}

// Any negative index clears the selection, while one past the last item is ignored and the old
// selection stays.
void GUIGrid::setSelected(int index) {
  if (index < 0) index = -1;
  if (index == selected || index >= itemCount) return;
  highlightCell(selected, false);
  selected = index;
  highlightCell(selected, true);
}

void GUIGrid::scrollToIndex(int index, bool animated, bool approach) {
  const int row = index / columns;
  scrollToRect({0, float(row * cellHeight), getWidth(), float(cellHeight)}, animated, approach);
}

int GUIGrid::indexAt(float x, float y) const {
  // int() rounds towards zero, so without this test a y just above the grid would count as row 0;
  // the x test below does the same for the left margin.
  if (columnWidth <= 0 || y < 0) return -1;
  const int column = int((x - margins.left) / float(columnWidth));
  if (x < margins.left || column >= columns) return -1;
  const int index = column + columns * int(y / float(cellHeight));
  return index < itemCount ? index : -1;
}

void GUIGrid::layoutChildren() {
  GUICellBased::layoutChildren();
  // With width 350, cellWidth 100 and no margins there are 3 columns, each widened to 116 to use
  // up the rest.
  columns = std::max(1, int(getWidth() / float(cellWidth)));
  columnWidth = int((getWidth() - (margins.left + margins.right)) / float(columns));
  // Rounds up, so a partly filled last row counts: 10 items in 4 columns make 3 rows.
  rows = (itemCount + columns - 1) / columns;
  endInset.y = -margins.bottom;
  setContentSize({getWidth(), float(rows * cellHeight)});
  cellsChanged = true;
}

void GUIGrid::updateWindow() {
  const Rectf view = content->getParentBounds();
  const int count = itemCount;
  // Both ends cover whole rows. With 3 columns, height 50 and a view from 100 to 300, the first
  // visible item is 6 and the last 20, unless the list ends sooner.
  const int last = std::max(0, std::min(count - 1, columns * (int((view.y + view.height) / float(cellHeight)) + 1) - 1));
  const int firstVisible = std::max(0, columns * int(view.y / float(cellHeight)));
  if (count > 0 && last >= firstVisible) {
    // Larger than the visible range, so small scrolls find their cells already built: items 6 to
    // 20 in 3 columns ask for 56 cells, or for all items if there are fewer.
    const int wanted = std::min(count, int((float(last - firstVisible) * 1.2f + 2) * float(columns)));
    const int built = windowSize();
    if (built < wanted) {
      const int oldSize = built;
      resizeWindow(wanted);
      for (int i = oldSize; i < wanted; i++) buildCell(first + i);
      // Growing near the end of the list can reach past the last item, so the window is moved back
      // to end exactly there.
      if (first + wanted > count) moveWindow(count - wanted);
    } else if (built > wanted) {
      resizeWindow(wanted);
    }
    // The window moves only when a visible item lies outside it, and going down only far enough to
    // include the last one.
    if (firstVisible < first) moveWindow(firstVisible);
    else if (first + windowSize() - 1 < last) moveWindow(last - windowSize() + 1);
  }
  for (int i = 0; i < windowSize(); i++) {
    GUIControl* c = cells[size_t(i)];
    if (!c) continue;
    const int index = first + i;
    c->setRect(margins.left + float((index % columns) * columnWidth), float((index / columns) * cellHeight),
               float(columnWidth), float(cellHeight));
  }
  cellsChanged = false;
}

void GUIGrid::draw() {
  // The window is computed from the columns and sizes that layout sets, so a pending layout must
  // come first.
  layoutIfNeeded();
  updateWindow();
  GUICellBased::draw();
}

void GUIGrid::collectFocusCandidates(GUIFocusSearch* search) {
  for (GUIControl* c : cells)
    if (c && c->visible && guiRectsIntersect(c->getScreenRect(), search->rect) && c != search->from &&
        c != search->exclude)
      search->candidates.push_back(c);
}

void GUIGrid::scrollToControl(GUIControl* control) {
  const int index = indexOfCell(control);
  if (index >= 0) scrollToIndex(index, true, true);
}

bool GUIGrid::moveFocus(int target) {
  // Without a control for the target the focus stays where it is.
  GUIControl* c = getCell(target, false);
  if (!c) return false;
  c->takeFocus();
  return true;
}

// Answers false for what it leaves to the next coordinator, which the key
// then reaches (GUIControl::key walks the coordinators upwards).
bool GUIGrid::handleFocusKey(GUIControl* control, int key, int) {
  GUIRoot* root = control ? control->getRoot() : nullptr;
  if (!root || root->getFocused() != control) return false;
  const int i = indexOfCell(control);
  if (i < 0) return false;
  switch (key) {
    case kGuiKeyEnter:
      // takeSelection() removes the highlight of the old selection, so running it for the cell
      // already selected would leave that cell unmarked.
      if (i != selected) {
        highlightCell(i, true);
        takeSelection(i);
      }
      activateSelected();
      return true;
    case kGuiKeyLeft:
      // In the first column the key is declined, so focus can leave the grid sideways; Right does
      // the same in the last column and on the last item.
      return i % columns != 0 && moveFocus(i - 1);
    case kGuiKeyRight:
      return i % columns != columns - 1 && i + 1 < itemCount && moveFocus(i + 1);
    case kGuiKeyUp:
      if (i >= columns) {
        // The row above may not be built yet, and only a built cell can take the focus, so the
        // window moves first.
        if (i - columns < first) moveWindow(std::max(0, first - columns));
        moveFocus(i - columns);
      }
      return false;
    case kGuiKeyDown:
      if (i + columns < itemCount) {
        if (i + columns > first + windowSize() - 1) moveWindow(first + columns);
        moveFocus(i + columns);
      }
      return false;
    default:
      return false;
  }
}
