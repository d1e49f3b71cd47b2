// viewer/widgets/grid_layout.cpp - the grid's sizes and its cells.
#include "viewer/widgets/grid_layout.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <vector>

namespace {

// Sizes are settled in two passes over the children. The first merges their limits into one Band
// per column and row and sums these into the layout's own minimum and maximum; the second gives
// every child its cell, after placeBands has shared out the spare room.
constexpr int UNLIMITED = 9999;

struct Band {
  int min = 0, max = UNLIMITED;
};

int sumOf(const std::vector<Band>& bands, int Band::*field) {
  int sum = 0;
  // The cap keeps the running sum far from the int limit however many bands there are.
  for (const Band& b : bands) sum = std::min(sum + b.*field, 1 << 28);
  return sum;
}

// Starting at margin, each band gets min + spare (at most its max); returns the band starts and sizes.
void placeBands(const std::vector<Band>& bands, int spare, int margin, int spacing, std::vector<int>& start,
                std::vector<int>& size) {
  int at = margin;
  for (const Band& b : bands) {
    // With min 40, spare 10 and max 45 the band gets 45; the 5 pixels left over are not passed on
    // to other bands.
    const int s = std::min(b.min + spare, b.max);
    start.push_back(at);
    size.push_back(s);
    at += s + spacing;
  }
}

}  // namespace

void GridLayout::layout() {
  if (columns < 1) {
    logPrintf("GridLayout", "layout", LOG_ERROR, "columns must be at least 1, found %d; using 1", columns);
    columns = 1;
  }
  // Rows are rounded up: 5 children in 2 columns need 3 rows, and no children give 0 rows.
  const int n = childCount(), c = columns, r = (n + c - 1) / c;
  std::vector<Band> cols(static_cast<size_t>(c)), rows(static_cast<size_t>(r));
  for (int k = 0; k < n; k++) {
    LayoutBox* box = dynamic_cast<LayoutBox*>(getChild(k));
    // A child that is no LayoutBox sets no limits, yet the second pass still places and sizes it.
    if (!box) continue;
    const LayoutSize mn = box->getMinSize(), mx = box->getMaxSize();
    Band& col = cols[size_t(k % c)];
    Band& row = rows[size_t(k / c)];
    col.min = std::max(col.min, mn.width);
    col.max = std::min(col.max, mx.width);
    row.min = std::max(row.min, mn.height);
    row.max = std::min(row.max, mx.height);
  }
  const int extraW = (c - 1) * spacing + 2 * margin, extraH = (r - 1) * spacing + 2 * margin;
  minWidth = std::min(sumOf(cols, &Band::min) + extraW, UNLIMITED);
  maxWidth = std::min(sumOf(cols, &Band::max) + extraW, UNLIMITED);
  minHeight = std::min(sumOf(rows, &Band::min) + extraH, UNLIMITED);
  maxHeight = std::min(sumOf(rows, &Band::max) + extraH, UNLIMITED);

  const int spareW = std::max(0, (width - minWidth) / c);
  // An empty grid has no rows, so the division is skipped.
  const int spareH = r > 0 ? std::max(0, (height - minHeight) / r) : 0;
  std::vector<int> colX, colW, rowY, rowH;
  placeBands(cols, spareW, margin, spacing, colX, colW);
  placeBands(rows, spareH, margin, spacing, rowY, rowH);
  for (int k = 0; k < n; k++) {
    CanvasWindow* child = getChild(k);
    const size_t ci = size_t(k % c), ri = size_t(k / c);
    child->setSize(colW[ci], rowH[ri]);
    child->x = colX[ci];
    child->y = rowY[ri];
    child->changeCount++;
  }
}
