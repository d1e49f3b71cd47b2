// desktop/gui/controls/gui_grid_layout.cpp - choosing the columns and placing the cells row by row.
#include "desktop/gui/controls/gui_grid_layout.h"

#include "desktop/gui/core/gui_pixel_rect.h"
#include <algorithm>

// Arranges the items in the grid that gives them the largest square cells. layoutChildren gets the
// grid from chooseColumns, which tries each column count through gridFor and span. Spans are in
// cell units until layoutChildren divides its area by them.
void GUIGridLayout::addItem(GUIControl* control) {
  items.push_back(control);
  addChild(control);
}

Vec2f GUIGridLayout::span(int columns, int rows) const {
  // Three columns at spacing 0.05 span 2 * 0.05 + 3 = 3.1 cells.
  return {static_cast<float>(columns - 1) * spacing + static_cast<float>(columns),
          static_cast<float>(rows - 1) * spacing + static_cast<float>(rows)};
}

GUIGridLayout::Grid GUIGridLayout::gridFor(int columns) const {
  const int n = static_cast<int>(items.size());
  // Rounds the rows up: 7 items in 3 columns need 3 rows. columns is a divisor and must be at
  // least 1.
  return {columns, (n + columns - 1) / columns};
}

GUIGridLayout::Grid GUIGridLayout::chooseColumns() {
  const int n = static_cast<int>(items.size());
  if (n <= 0) return {1, 1};
  int best = 1;
  float bestArea = -1;
  for (int c = 1; c <= n; c++) {
    const Vec2f s = span(c, gridFor(c).rows);
    const float k = std::min(getWidth() / s.x, getHeight() / s.y);
    const float area = static_cast<float>(n) * k * k;
    // Strict, so a tie keeps fewer columns: 4 items in 200 by 100 without spacing reach a side of
    // 50 with 2, 3 or 4 columns, and 2 wins.
    if (area > bestArea) {
      bestArea = area;
      best = c;
    }
  }
  return gridFor(best);
}

void GUIGridLayout::layoutChildren() {
  if (items.empty()) return;
  const Grid g = chooseColumns();
  const Vec2f s = span(g.columns, g.rows);
  Rectf area{0, 0, getWidth(), getHeight()};
  if (keepSquare) {
    // The width that full height would need: a 2 by 1 span in 100 by 100 needs 200, so the height
    // drops to 50 and y becomes 25.
    const float fitted = s.x / s.y * area.height;
    if (area.width < fitted) {
      area.height = area.width * s.y / s.x;
    } else {
      area.width = fitted;
    }
    area.x = (getWidth() - area.width) / 2;
    area.y = (getHeight() - area.height) / 2;
  }
  const float cellW = area.width / s.x, cellH = area.height / s.y;
  const float stepX = cellW * (1 + spacing), stepY = cellH * (1 + spacing);
  float x = area.x, y = area.y;
  int column = 0;
  for (GUIControl* item : items) {
    // Only the item's rectangle is rounded; x and y stay fractional, so rounding errors do not add
    // up along the row.
    item->setRect(guiPixelRect(x, y, cellW, cellH));
    x += stepX;
    if (++column == g.columns) {
      column = 0;
      x = area.x;
      y += stepY;
    }
  }
}
