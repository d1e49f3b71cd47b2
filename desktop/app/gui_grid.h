// desktop/app/gui_grid.h - GUIGrid, a scrolling grid of equal cells from a cell handler, built only where it shows.
//
// The columns follow from the width and the minimum cell width; cells are
// handed out row by row (index = row × columns + column). Drawing keeps the
// built-cell window a little larger than the visible rows and places every
// built cell. A tap on a cell selects and activates it; a drag scrolls
// (GUIGridInnerScroll). With the keyboard, Enter activates the focused cell
// and the arrows move between cells; a move off the grid's edge goes to the
// next focus coordinator. Cell sizes below 1 are taken as 1.
#pragma once

#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/gui/table/gui_cell_based.h"

class GUIGridInnerScroll;

class GUIGrid : public GUICellBased, public GUIMarginHandling {
 public:
  static constexpr int DEFAULT_CELL_SIZE = 40;

  GUIGrid();
  // Tells the inner scroll that the grid is gone.
  ~GUIGrid() override;

  void setMargins(const GUIMargins& m) override;
  void setMargins(float left, float top, float right, float bottom) { setMargins(GUIMargins{left, top, right, bottom}); }
  const GUIMargins& getMargins() const { return margins; }
  void setCellHeight(int h);
  void setCellWidth(int w);
  int getCellHeight() const { return cellHeight; }
  int getCellWidth() const { return cellWidth; }
  int getColumns() const { return columns; }
  int getColumnWidth() const { return columnWidth; }
  int getRows() const { return rows; }

  // A negative index clears the selection; an index past the cells is ignored.
  void setSelected(int index);
  int getSelected() const { return selected; }
  bool isSelected(int index) const { return index == selected; }
  // Brings the index's row into view.
  void scrollToIndex(int index, bool animated, bool approach);
  // The item under a point in content coordinates, -1 when none.
  int indexAt(float x, float y) const;
  // The cell's highlight through the handler (nothing for an unbuilt cell).
  void highlightCell(int index, bool on);
  // The old selection's highlight goes off and index becomes the selection,
  // its highlight left as it is (a press has lit it already).
  void takeSelection(int index);
  // The handler's activation of the selected cell.
  void activateSelected();

  void layoutChildren() override;
  void draw() override;
  // Keeps the built-cell window over the visible rows and places the built cells.
  void updateWindow();

  bool canFocus() override { return false; }
  void collectFocusCandidates(GUIFocusSearch* search) override;
  void scrollToControl(GUIControl* control) override;
  bool handleFocusKey(GUIControl* control, int key, int modifiers) override;

 private:
  bool moveFocus(int target);

  int cellHeight = DEFAULT_CELL_SIZE;
  int cellWidth = DEFAULT_CELL_SIZE;  // the smallest column width
  int columns = 1, columnWidth = DEFAULT_CELL_SIZE, rows = 0;
  int selected = -1;
  GUIMargins margins;
  GUIGridInnerScroll* inner;  // the content
};
