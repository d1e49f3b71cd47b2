// viewer/widgets/grid_layout.h - GridLayout, children in rows of a fixed number of columns.
//
// Child k sits in column k mod columns, row k div columns. Each cell takes
// its column's width and its row's height: the largest minimum of the
// column's or row's members plus an equal share of the spare room, but
// never past the smallest maximum of its members. Children fill their cells.
#pragma once

#include "viewer/widgets/canvas_layout.h"

class GridLayout : public CanvasLayout {
 public:
  void layout() override;

  int margin = 5;   // pixels around the grid
  int spacing = 2;  // pixels between cells
  int columns = 1;  // at least 1
};
