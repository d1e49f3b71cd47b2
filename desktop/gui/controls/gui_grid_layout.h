// desktop/gui/controls/gui_grid_layout.h - GUIGridLayout, controls as square cells in the number of columns that makes them largest.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include <vector>

class GUIGridLayout : public GUIControl {
 public:
  struct Grid {
    int columns, rows;
  };

  // Appends the control to the items and makes it a child.
  void addItem(GUIControl* control);
  // The column count covering the most area with cells (ties: fewer columns); (1, 1) without items.
  Grid chooseColumns();
  // The grid's size in cell units, gaps included.
  Vec2f span(int columns, int rows) const;
  // columns and the rows the items need.
  Grid gridFor(int columns) const;
  void layoutChildren() override;

  std::vector<GUIControl*> items;  // children, in placing order
  float spacing = 0.05f;           // gap between cells, in cells
  bool keepSquare = false;         // keep the span's aspect and centre it instead of stretching
};
