// desktop/gui/table/gui_cell_handler.h - GUICellHandler, what a cell-based scroll asks for its items and their controls.
#pragma once

class GUICellBased;
class GUIControl;

class GUICellHandler {
 public:
  virtual ~GUICellHandler() = default;
  // Number of items.
  virtual int count() = 0;
  // The control for item index. reusable held the same window slot before
  // (it may show another item) or is null. Returning reusable keeps it;
  // another control hands one counted reference over to the table; null
  // leaves the slot empty.
  virtual GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) = 0;
  // Shows or clears the press or selection highlight of a cell.
  virtual void highlight(int index, GUIControl* cell, bool on) {
    (void)index;
    (void)cell;
    (void)on;
  }
  // The row was chosen by a tap or Enter; again: it was the highlighted row already.
  virtual void selected(int index, GUIControl* cell, bool again) {
    (void)index;
    (void)cell;
    (void)again;
  }
  // Pixels; 0 or less: the table's default row height.
  virtual int rowHeight(int index) {
    (void)index;
    return 0;
  }
};
