// desktop/gui/table/gui_cell_based.h - GUICellBased, a scroll area whose content is a window of cells built on demand by a handler.
//
// Only the slots of the window hold cells: slot i shows item first + i. A
// cell that leaves the window when it moves is handed back to the handler
// as the reusable control of the slot that now shows another item, so a
// long list scrolls with a constant number of controls. Cells are children
// of the content, which owns them; slots only point at them.
#pragma once

#include "desktop/gui/controls/gui_scroll.h"
#include <utility>
#include <vector>

class GUICellHandler;

class GUICellBased : public GUIScroll {
 public:
  explicit GUICellBased(GUIControl* content = nullptr) : GUIScroll(content) {}
  // Removes every built cell while the content still stands.
  ~GUICellBased() override;

  // Not owned. Reloads.
  void setCellHandler(GUICellHandler* h);
  GUICellHandler* getCellHandler() const { return handler; }
  // Takes the count from the handler again and lets go of every built cell.
  void reload();
  // (Re)builds the cell of an item inside the window; null outside it.
  GUIControl* buildCell(int index);
  // The cell of an item inside the window, built when missing. With an
  // empty window and startWindow the window first becomes that one slot.
  GUIControl* getCell(int index, bool startWindow);
  // The cell of an item when it is built, else null.
  GUIControl* builtCell(int index) const {
    const int slot = index - first;
    return slot >= 0 && slot < int(cells.size()) ? cells[size_t(slot)] : nullptr;
  }
  // The item whose cell is control or holds it; -1 when none.
  int indexOfCell(const GUIControl* control) const;
  // (first, last) item of the window.
  std::pair<int, int> visibleRange() const { return {first, first + int(cells.size()) - 1}; }
  int count() const { return itemCount; }
  int windowSize() const { return int(cells.size()); }
  int windowStart() const { return first; }
  // Answers whether an item was removed (0 <= index < count).
  bool removeItem(int index);

  virtual bool isRowHighlighted(int index);

 protected:
  // Shrinking lets go of the dropped cells, but keeps back the one holding
  // the keyboard focus while windowFocusRoot is set.
  void resizeWindow(int n);
  // Cells stay with their items; the slots of new items are built.
  void moveWindow(int start);
  // Takes a cell out of the content (its reference goes with it).
  void dropCell(GUIControl* cell);

  GUICellHandler* handler = nullptr;
  int itemCount = 0;
  bool cellsChanged = true;  // the cell rectangles must be computed again
  int keptIndex = -1;
  GUIControl* keptCell = nullptr;
  GUIRoot* windowFocusRoot = nullptr;  // set while the focus lies inside during a window update
  int first = 0;
  std::vector<GUIControl*> cells;  // null: not built
};
