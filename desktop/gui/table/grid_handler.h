// desktop/gui/table/grid_handler.h - GridHandler, the data source of a sectioned grid: sections, their headers and item cells.
//
// Item -1 stands for a section's header in highlight, shouldSelect and
// clicked. The cell operations get the control shown there before (or null)
// and answer the control to show: the same one keeps it, null shows none,
// another control hands one counted reference over to the grid. The cell
// handed to highlight, shouldSelect and clicked is null when it is not built
// (or a header shows no control).
#pragma once

class GUIControl;
class GUIGrid2;

class GridHandler {
 public:
  virtual ~GridHandler() = default;

  virtual int sectionCount() { return 0; }
  // Pixels; 0: the grid's default row height.
  virtual int headerHeight(int section) {
    (void)section;
    return 0;
  }
  virtual GUIControl* headerCell(GUIControl* reusable, int section, GUIGrid2* grid) {
    (void)section;
    (void)grid;
    return reusable;
  }
  virtual int itemCount(int section) {
    (void)section;
    return 0;
  }
  virtual GUIControl* itemCell(GUIControl* reusable, int section, int item, GUIGrid2* grid) {
    (void)section;
    (void)item;
    (void)grid;
    return reusable;
  }
  // Shows or clears the press or selection highlight.
  virtual void highlight(int section, int item, GUIControl* cell, bool on) {
    (void)section;
    (void)item;
    (void)cell;
    (void)on;
  }
  // Whether a tap or Enter makes the item the selection.
  virtual bool shouldSelect(int section, int item, GUIControl* cell) {
    (void)section;
    (void)cell;
    return item >= 0;
  }
  virtual void clicked(int section, int item, GUIControl* cell) {
    (void)section;
    (void)item;
    (void)cell;
  }
  // Pixels, asked only without uniform item rows; 0: the default row height.
  virtual int itemHeight(int section, int item, int cellWidth) {
    (void)section;
    (void)item;
    (void)cellWidth;
    return 0;
  }
};
