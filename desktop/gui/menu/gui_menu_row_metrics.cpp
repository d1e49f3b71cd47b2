// desktop/gui/menu/gui_menu_row_metrics.cpp - a row's margins, gaps and content box from its frame and size.
#include "desktop/gui/menu/gui_menu_row_metrics.h"

// Turns a frame and a cell size into the pixel sizes that both row layout and row height
// calculation rely on.
RowMetrics computeRowMetrics(const MenuRowFrame& frame, const Vec2f& cellSize) {
  RowMetrics m{};
  m.metrics = frame.metrics;
  const float R = float(frame.rowHeight);
  // Truncated to whole pixels: 33 times 0.2 gives 6.
  m.margin = float(int(R * m.metrics.marginFactor));
  m.gap = float(int(R * m.metrics.gapFactor));
  m.iconSize = float(int(R * m.metrics.iconFactor));
  m.leftInset = frame.leftInset;
  m.topInset = frame.topInset;
  m.rightInset = frame.rightInset;
  m.bottomInset = frame.bottomInset;
  m.contentLeft = m.leftInset + m.margin;
  m.contentRight = cellSize.x - m.rightInset - m.margin;
  m.contentHeight = cellSize.y - 2 * m.margin;
  // Based on the default row height, so it stays one line high in taller cells, unlike
  // contentHeight.
  m.innerRowHeight = R - 2 * m.margin;
  m.contentWidth = m.contentRight - m.contentLeft;
  return m;
}
