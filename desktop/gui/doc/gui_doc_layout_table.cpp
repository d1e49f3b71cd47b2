// desktop/gui/doc/gui_doc_layout_table.cpp - document tables: column widths from the first row, then the rows of cells side by side.
#include "desktop/gui/doc/gui_doc_layout.h"

#include "desktop/gui/doc/gui_doc_attributes.h"
#include "desktop/gui/doc/gui_doc_node.h"
#include <algorithm>
#include <cstdlib>

namespace {

// Lays a table out in two stages: layoutTable settles one width per cell of the first row, then
// layoutRow places the cells of each row in those columns from a common top. All rows share the
// same Column objects, so layoutRow empties a column's buffered lines and resets its valign before
// the next row starts. Widths are fitted to the free space in a bounded number of rounds.
constexpr int WIDTH_ROUNDS = 10;

bool isTag(const GUIDocNode* n, const char* name) { return n->isTag() && n->text == name; }

// A missing attribute and a length of 0 give the same result, so callers treat 0 as "not given".
int lengthAttribute(const GUIDocNodeTag* node, const char* name, const GUIDocLayoutState& state) {
  const std::string v = node->getAttribute(name);
  return v.empty() ? 0 : static_cast<int>(parseDocLength(v, state));
}

}  // namespace

void GUIDocLayout::layoutTable(GUIDocNodeTag* node, GUIDocLayoutState& state) {
  GUIDocNodeTag* firstRow = node->findTag("tr", true);
  if (!firstRow) return;
  // Lengths of cells refer to the table's free width, not the cell's.
  std::vector<Column> columns;
  for (GUIDocNode* c = firstRow->firstChild; c; c = c->next) {
    if (!isTag(c, "td")) continue;
    Column col;
    col.min = lengthAttribute(c->asTag(), "minwidth", state);
    col.max = lengthAttribute(c->asTag(), "maxwidth", state);
    col.width = lengthAttribute(c->asTag(), "width", state);
    // Moved because a Column holds a GUIDocLineList, which cannot be copied.
    columns.push_back(std::move(col));
  }
  if (columns.empty()) return;
  const int64_t n = static_cast<int64_t>(columns.size());
  const int avail = state.right - state.left;
  const int average = static_cast<int>(avail / n);
  const int gap = 2 * state.spaceAdvance();
  const int64_t content = avail - (n - 1) * gap;

  int64_t fixedSum = 0, freeCount = 0;
  for (Column& col : columns) {
    col.width = std::max(col.width, col.min);
    if (col.width == 0) freeCount++;
    fixedSum += col.width;
  }
  for (Column& col : columns) {
    // Columns without a width share what the fixed ones leave: with content 300 and one column of
    // 100, two free ones get 100 each. The floor of 1 covers fixed widths that use up everything.
    // freeCount cannot be 0 here, as this column was counted.
    if (col.width == 0) col.width = static_cast<int32_t>(std::clamp<int64_t>((content - fixedSum) / freeCount, 1, INT32_MAX));
    if (col.max == 0) col.max = static_cast<int32_t>(std::clamp<int64_t>(content, INT32_MIN, INT32_MAX));
  }
  int64_t step = 0;
  // Each round applies the same step to every column and clamps it, so what a clamped column could
  // not take is offered again in the next round. Two columns of 200 with content 300 are 100 over;
  // the step becomes -50 and the next round finds 150 + 150 and stops.
  for (int round = 0; round < WIDTH_ROUNDS; round++) {
    int64_t total = 0, slack = 0, shrinkable = 0;
    for (Column& col : columns) {
      const int64_t w = std::min<int64_t>(std::max<int64_t>(col.width + step, col.min), col.max);
      col.width = static_cast<int32_t>(w);
      total += col.width;
      slack += col.max - col.width;
      shrinkable += col.width - col.min;
    }
    int64_t adjustment = std::min(content - total, slack);
    if (shrinkable < adjustment) adjustment = shrinkable;
    // Below n the integer division would make the step 0, so further rounds would change nothing.
    if (std::llabs(adjustment) < n) break;
    step = adjustment / n;
  }
  for (GUIDocNode* r = firstRow; r; r = r->next)
    if (isTag(r, "tr")) layoutRow(r->asTag(), columns, average, gap, state);
}

void GUIDocLayout::layoutRow(GUIDocNodeTag* row, std::vector<Column>& columns, int average, int gap,
                             GUIDocLayoutState& state) {
  const int rowTop = state.y;
  int rowBottom = rowTop + lengthAttribute(row, "height", state);
  int columnX = state.left;
  size_t i = 0;
  // Cells beyond the first row's count are not laid out, since no column exists for them.
  for (GUIDocNode* c = row->firstChild; c && i < columns.size(); c = c->next) {
    if (!isTag(c, "td")) continue;
    GUIDocNodeTag* td = c->asTag();
    Column& col = columns[i++];
    const int cellWidth = col.width > 0 ? col.width : average;
    GUIDocLayoutState cell = state;
    cell.x = cell.left = cell.defaultLeft = columnX;
    cell.right = cell.defaultRight = columnX + cellWidth;
    // Floats around the table must not narrow the cell; its bounds are its own.
    cell.leftFloatBottom = cell.rightFloatBottom = 0;
    cell.y = rowTop;
    if (!state.measuring) {
      const int32_t align = parseDocAlign(td->getAttribute("align"));
      if (align != DOC_ALIGN_NONE) cell.alignment = align;
    }
    const std::string valign = td->getAttribute("valign");
    col.valign = valign == "middle" ? 0 : valign == "bottom" ? 1 : -1;
    // The row's height is known only after its last cell, so middle and bottom cells collect their
    // lines in the column and are moved later. Top cells write straight to the current list.
    GUIDocLineList* outer = currentLines;
    if (col.valign >= 0) currentLines = &col.lines;
    layoutNode(td, cell);
    flushLine(cell);  // what the cell left pending belongs to its lines
    currentLines = outer;
    col.cellBottom = cell.y;
    rowBottom = std::max(rowBottom, cell.y);
    columnX += cellWidth + gap;
  }
  for (Column& col : columns) {
    if (col.valign < 0) continue;
    // With the row ending at 100 and the cell at 60, a bottom cell moves down 40 and a middle one
    // 20.
    int dy = rowBottom - col.cellBottom;
    if (col.valign == 0) dy /= 2;
    currentLines->merge(col.lines, 0, dy);
    // A later row with fewer cells would otherwise treat this column as filled again.
    col.valign = -1;
  }
  state.y = rowBottom;
  state.restoreMargins();
}
