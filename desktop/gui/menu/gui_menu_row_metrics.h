// desktop/gui/menu/gui_menu_row_metrics.h - MenuRowFrame, what a menu row takes from its table, and RowMetrics, the pixel sizes of a row computed from it.
//
// A row gets its frame as a value from the table that owns it, when the
// table builds, recolours or lays out its rows and before every draw of the
// table, so a row lays out with the table's current row height and insets
// without asking the table.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/menu/gui_menu_colors.h"

class SGFont;

struct MenuRowFrame {
  MenuMetrics metrics{};  // the style's proportions
  int rowHeight = 0;      // R, the table's default row height
  float leftInset = 0, topInset = 0, rightInset = 0, bottomInset = 0;  // the navigator's
  float rowImageSliceFactor = 0;      // the style's row image slices, in row heights
  SGFont* descriptionFont = nullptr;  // the style's
};

// Pixel sizes of one row.
struct RowMetrics {
  MenuMetrics metrics;
  float margin, gap, iconSize;
  float leftInset, topInset, rightInset, bottomInset;
  float contentLeft, contentRight, contentHeight, innerRowHeight, contentWidth;
};

RowMetrics computeRowMetrics(const MenuRowFrame& frame, const Vec2f& cellSize);
