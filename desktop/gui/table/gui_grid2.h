// desktop/gui/table/gui_grid2.h - GUIGrid2, items in sections: a header row per section, then rows of equal-width cells.
//
// The grid is a table whose rows are built on demand: section s takes
// 1 + ceil(items / columns) consecutive table rows, its header row and its
// item rows, and the columns follow from the width, the margin and the
// desired cell width. A table row is a GridHeader holding the section's
// header control or a GridRow holding up to one row of item controls; both
// come from the GridHandler. Positions are the order of cells within a
// section; positionToItem and itemToPosition map them to the handler's
// items (the identity unless overridden). The content is an InnerScroll,
// which turns touches on cells into highlight, selection and clicks.
#pragma once

#include "desktop/gui/table/grid_handler.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table.h"
#include "desktop/gui/table/gui_table_inner_scroll.h"
#include <vector>

class GUIGrid2 : public GUITable, public GUICellHandler {
 public:
  // Up to one row of a section's item controls, left to right.
  class GridRow : public GUIControl {
   public:
    explicit GridRow(GUIGrid2* grid) : grid(grid) {}
    // Asks the handler for the cells of positions p .. p + columns - 1 of section s.
    void fill(int s, int p);
    // Asks the handler again for the cell at index i; answers the cell shown.
    GUIControl* refill(int i);
    void layoutChildren() override;

    GUIGrid2* grid;
    int section = -1;
    int firstPosition = 0;
  };

  // A section's header row; its one child, when there is one, fills it.
  class GridHeader : public GUIControl {
   public:
    explicit GridHeader(GUIGrid2* grid) : grid(grid) {}
    void update(int s);
    GUIControl* headerControl() const { return children.empty() ? nullptr : children[0]; }

    GUIGrid2* grid;
    int section = -1;
  };

  // The grid's content: a press on a cell highlights it, a release selects and clicks it.
  // The press tracker's item is always 0; the pressed cell is held here.
  class InnerScroll : public GUITableInnerScroll {
   public:
    explicit InnerScroll(GUIGrid2* grid) : GUITableInnerScroll(grid), grid(grid) {}

    int pressedSection = -1, pressedItem = -1;  // item -1: the section's header
    GUIGrid2* grid;

   protected:
    bool acceptsTouches() override { return true; }
    int itemAt(GUITouch* touch, const Vec2f& point) override;
    void pressBegan(int) override;
    bool pressMoved(GUITouch*) override { return false; }
    void pressReleased(int, GUITouch*) override;
    void pressCancelled(int) override;

   private:
    GUIControl* pressedControl = nullptr;  // between itemAt and pressBegan only
  };

  GUIGrid2();
  ~GUIGrid2() override;

  // Not owned. Asks for the sections again.
  void setHandler(GridHandler* h);
  GridHandler* getHandler() const { return gridHandler; }
  // After the handler's data changed.
  void reloadCells();
  void setMargin(int m);
  void setCellWidth(int w);
  void setUniformItemRows(bool uniform);
  int getColumns() const { return columns; }
  int getSectionCount();
  int getItemCount(int section);

  // Table row and column of an item (item < 0: the header row, column 0).
  bool rowAndColumnOf(int section, int item, int& row, int& column);
  // Section and item (-1 on a header row) shown at a row and column.
  bool sectionAndItemOfRow(int row, int column, int& section, int& item);
  // The built row holding control, and the index of the GridRow child
  // holding it (-1 on any other row); false when no built row holds it.
  bool locateControl(GUIControl* control, int& row, int& column);
  // A built GridRow's child, a built GridHeader's header control, else null.
  GUIControl* cellAt(int row, int column);
  // Children of a built GridRow, 0 for a GridHeader, -1 otherwise.
  int cellCountOfRow(int row);
  GUIControl* cellForItem(int section, int item);
  GUIControl* headerCell(int section);
  // The old selection's highlight goes off, the new one's on.
  void setSelected(int section, int item);
  void scrollToItem(int section, int item, bool animated);
  // Asks the handler again for one built cell and answers it; when the item's
  // row is not a built GridRow, that table row is rebuilt and null answered.
  GUIControl* refreshItem(int section, int item);
  virtual int positionToItem(int section, int position) {
    (void)section;
    return position;
  }
  virtual int itemToPosition(int section, int item) {
    (void)section;
    return item;
  }

  void layoutChildren() override;
  bool canFocus() override { return false; }
  void collectFocusCandidates(GUIFocusSearch* search) override;
  // Enter and the arrows between cells; a move that is not possible is left
  // to the coordinators above (answers false).
  bool handleFocusKey(GUIControl* control, int key, int modifiers) override;

  // The table's cell handler: every table row, header or item row.
  int count() override;
  GUIControl* cell(GUIControl* reusable, int row, GUICellBased* table) override;
  int rowHeight(int row) override;
  void selected(int row, GUIControl* control, bool again) override;
  void highlight(int row, GUIControl* control, bool on) override;

  int margin = 0;  // pixels left and right of the cells
  bool centreIncompleteRows = false;
  int cellWidth = 40;  // desired
  int columns = 1;
  int sectionCount = -1;  // -1: ask the handler before the next use
  int selectedSection = -1, selectedItem = -1;
  bool uniformItemRows = true;  // item rows have the default row height
  GridHandler* gridHandler = nullptr;  // the data source, not owned
  std::vector<int> itemCounts;  // per section, as last asked

 private:
  void loadSectionsIfNeeded();
  int itemRowsOf(int section) const { return (itemCounts[size_t(section)] + columns - 1) / columns; }
  // The section whose rows hold row, and its header row; false beyond the last.
  bool sectionOfRow(int row, int& section, int& headerRow);
  // The handler's cell of an item or a header (item < 0), null when not built.
  GUIControl* controlOf(int section, int item) { return item < 0 ? headerCell(section) : cellForItem(section, item); }
  bool focusTarget(GUIControl* target);
};
