// desktop/gui/table/gui_grid2.cpp - the sectioned grid: sections as table rows, row building, queries, selection and keyboard moves.
#include "desktop/gui/table/gui_grid2.h"

#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_touch.h"
#include <algorithm>
#include <typeinfo>

namespace {
constexpr int kGridRowHeight = 40;
}  // namespace

// --- rows ---

void GUIGrid2::GridHeader::update(int s) {
  section = s;
  GUIControl* current = headerControl();
  GUIControl* answer = grid->gridHandler ? grid->gridHandler->headerCell(current, s, grid) : current;
  if (answer == current) return;
  if (current) removeChild(current);
  if (!answer) return;
  addChild(answer);
  answer->decref();  // the header holds it now
  answer->anchored = true;
  std::fill(answer->anchorOffset, answer->anchorOffset + 4, 0.0f);
  answer->anchorFactor[0] = answer->anchorFactor[1] = 0;
  answer->anchorFactor[2] = answer->anchorFactor[3] = 1;
  laysOutChildren = true;
  setNeedsLayout();
}

GUIControl* GUIGrid2::GridRow::refill(int i) {
  GUIControl* current = i < int(children.size()) ? children[size_t(i)] : nullptr;
  const int item = grid->positionToItem(section, firstPosition + i);
  GUIControl* answer = grid->gridHandler ? grid->gridHandler->itemCell(current, section, item, grid) : current;
  if (answer == current) return current;
  if (current) removeChild(current);
  if (answer) {
    addChild(answer, i);
    answer->decref();  // the row holds it now
  }
  setNeedsLayout();
  return answer;
}

void GUIGrid2::GridRow::fill(int s, int p) {
  section = s;
  firstPosition = p;
  const int n = std::min(p + grid->columns, grid->itemCounts[size_t(s)]) - p;
  for (int i = 0; i < n; i++) refill(i);
  while (int(children.size()) > std::max(n, 0)) removeChild(children.back());
  setNeedsLayout();
}

void GUIGrid2::GridRow::layoutChildren() {
  const int inner = int(getWidth() - 2 * float(grid->margin));
  const int w = std::max(1, inner / grid->columns);
  const int n = int(children.size());
  int x = grid->margin;
  if (grid->centreIncompleteRows && n < grid->columns) x = (inner - n * w) / 2 + grid->margin;
  for (GUIControl* c : std::vector<GUIControl*>(children)) {
    c->setRect(float(x), 0, float(w), getHeight());
    x += w;
  }
}

// --- the grid ---

GUIGrid2::GUIGrid2() : GUITable(new InnerScroll(this)) {
  setRowHeight(kGridRowHeight);
  setFixedRowHeight(false);
  setCellHandler(this);
}

GUIGrid2::~GUIGrid2() {
  // The table's destructor cancels the content's touches: the press must not reach a grid half gone.
  static_cast<InnerScroll*>(getContent())->grid = nullptr;
}

void GUIGrid2::setHandler(GridHandler* h) {
  gridHandler = h;
  reloadCells();
}

void GUIGrid2::reloadCells() {
  sectionCount = -1;
  reload();
}

void GUIGrid2::setMargin(int m) {
  if (m == margin) return;
  margin = m;
  setNeedsLayout();
}

void GUIGrid2::setCellWidth(int w) {
  if (w == cellWidth) return;
  cellWidth = w;
  setNeedsLayout();
}

void GUIGrid2::setUniformItemRows(bool uniform) {
  if (uniform == uniformItemRows) return;
  uniformItemRows = uniform;
  setNeedsLayout();
}

void GUIGrid2::loadSectionsIfNeeded() {
  if (sectionCount >= 0) return;
  itemCounts.clear();
  sectionCount = gridHandler ? std::max(0, gridHandler->sectionCount()) : 0;
  for (int s = 0; s < sectionCount; s++) itemCounts.push_back(std::max(0, gridHandler->itemCount(s)));
}

int GUIGrid2::getSectionCount() {
  loadSectionsIfNeeded();
  return sectionCount;
}

int GUIGrid2::getItemCount(int section) {
  loadSectionsIfNeeded();
  return section >= 0 && section < sectionCount ? itemCounts[size_t(section)] : 0;
}

bool GUIGrid2::sectionOfRow(int row, int& section, int& headerRow) {
  loadSectionsIfNeeded();
  if (row < 0) return false;
  int h = 0;
  for (int s = 0; s < sectionCount; s++) {
    const int next = h + 1 + itemRowsOf(s);
    if (row < next) {
      section = s;
      headerRow = h;
      return true;
    }
    h = next;
  }
  return false;
}

void GUIGrid2::layoutChildren() {
  const int wanted = std::max(1, int((getWidth() - 2 * float(margin)) / float(std::max(1, cellWidth))));
  if (wanted != columns) {
    columns = wanted;
    reload();
  }
  GUITable::layoutChildren();
}

int GUIGrid2::count() {
  loadSectionsIfNeeded();
  int rows = sectionCount;
  for (int s = 0; s < sectionCount; s++) rows += itemRowsOf(s);
  return rows;
}

GUIControl* GUIGrid2::cell(GUIControl* reusable, int row, GUICellBased*) {
  int s, h;
  if (!sectionOfRow(row, s, h)) return nullptr;
  if (row == h) {
    auto* header = reusable && typeid(*reusable) == typeid(GridHeader) ? static_cast<GridHeader*>(reusable) : nullptr;
    if (!header) header = new GridHeader(this);
    header->update(s);
    return header;
  }
  auto* r = reusable && typeid(*reusable) == typeid(GridRow) ? static_cast<GridRow*>(reusable) : nullptr;
  if (!r) r = new GridRow(this);
  r->fill(s, (row - h - 1) * columns);
  return r;
}

int GUIGrid2::rowHeight(int row) {
  int s, h;
  if (!sectionOfRow(row, s, h)) return 0;
  if (row == h) return gridHandler ? gridHandler->headerHeight(s) : 0;
  if (uniformItemRows || !gridHandler) return 0;
  const int first = (row - h - 1) * columns;
  const int last = std::min(first + columns, itemCounts[size_t(s)]);
  const int width = int((getWidth() - 2 * float(margin)) / float(columns));
  int tallest = 0;
  for (int p = first; p < last; p++) {
    const int answer = gridHandler->itemHeight(s, p, width);
    tallest = std::max(tallest, answer > 0 ? answer : defaultRowHeight);
  }
  return tallest;
}

// The table's own calls reach only header rows: the content handles item presses itself.
void GUIGrid2::selected(int, GUIControl* control, bool) {
  auto* header = dynamic_cast<GridHeader*>(control);
  if (header && gridHandler) gridHandler->clicked(header->section, -1, control);
}

void GUIGrid2::highlight(int, GUIControl* control, bool on) {
  auto* header = dynamic_cast<GridHeader*>(control);
  if (header && gridHandler) gridHandler->highlight(header->section, -1, control, on);
}

// --- queries ---

bool GUIGrid2::rowAndColumnOf(int section, int item, int& row, int& column) {
  loadSectionsIfNeeded();
  if (section < 0 || section >= sectionCount || item >= itemCounts[size_t(section)]) return false;
  int h = 0;
  for (int s = 0; s < section; s++) h += 1 + itemRowsOf(s);
  if (item < 0) {
    row = h;
    column = 0;
    return true;
  }
  const int position = itemToPosition(section, item);
  row = h + 1 + position / columns;
  column = position % columns;
  return true;
}

bool GUIGrid2::sectionAndItemOfRow(int row, int column, int& section, int& item) {
  int s, h;
  if (!sectionOfRow(row, s, h)) return false;
  if (row == h) {
    section = s;
    item = -1;
    return true;
  }
  const int position = column + columns * (row - h - 1);
  if (position < 0 || position >= itemCounts[size_t(s)]) return false;
  section = s;
  item = positionToItem(s, position);
  return true;
}

bool GUIGrid2::locateControl(GUIControl* control, int& row, int& column) {
  const int r = indexOfCell(control);
  if (r < 0) return false;
  row = r;
  column = -1;
  if (auto* gridRow = dynamic_cast<GridRow*>(builtCell(r)))
    for (size_t i = 0; i < gridRow->getChildren().size(); i++)
      if (control->hasAncestorOrSelf(gridRow->getChildren()[i])) column = int(i);
  return true;
}

GUIControl* GUIGrid2::cellAt(int row, int column) {
  GUIControl* built = builtCell(row);
  if (auto* gridRow = dynamic_cast<GridRow*>(built)) {
    const auto& cells = gridRow->getChildren();
    return column >= 0 && column < int(cells.size()) ? cells[size_t(column)] : nullptr;
  }
  if (auto* header = dynamic_cast<GridHeader*>(built)) return header->headerControl();
  return nullptr;
}

int GUIGrid2::cellCountOfRow(int row) {
  GUIControl* built = builtCell(row);
  if (auto* gridRow = dynamic_cast<GridRow*>(built)) return int(gridRow->getChildren().size());
  if (dynamic_cast<GridHeader*>(built)) return 0;
  return -1;
}

GUIControl* GUIGrid2::cellForItem(int section, int item) {
  int row, column;
  return rowAndColumnOf(section, item, row, column) ? cellAt(row, column) : nullptr;
}

GUIControl* GUIGrid2::headerCell(int section) { return cellForItem(section, -1); }

void GUIGrid2::setSelected(int section, int item) {
  if (section == selectedSection && item == selectedItem) return;
  if (gridHandler && selectedSection >= 0 && selectedItem >= 0)
    gridHandler->highlight(selectedSection, selectedItem, cellForItem(selectedSection, selectedItem), false);
  selectedSection = section;
  selectedItem = item;
  if (gridHandler && section >= 0 && item >= 0) gridHandler->highlight(section, item, cellForItem(section, item), true);
}

void GUIGrid2::scrollToItem(int section, int item, bool animated) {
  int row, column;
  if (rowAndColumnOf(section, item, row, column)) scrollToRow(row, animated, false);
}

GUIControl* GUIGrid2::refreshItem(int section, int item) {
  int row, column;
  if (!rowAndColumnOf(section, item, row, column)) return nullptr;
  if (auto* gridRow = dynamic_cast<GridRow*>(builtCell(row))) return gridRow->refill(column);
  buildCell(row);
  return nullptr;
}

// --- keyboard ---

bool GUIGrid2::focusTarget(GUIControl* target) {
  GUIRoot* root = getRoot();
  if (!target || !root) return false;
  root->setFocus(target);
  return true;
}

bool GUIGrid2::handleFocusKey(GUIControl* control, int key, int) {
  GUIRoot* root = getRoot();
  if (!root || !control || root->getFocused() != control) return false;
  int row, column, section, item;
  if (!locateControl(control, row, column)) return false;
  switch (key) {
    case kGuiKeyEnter: {
      if (!sectionAndItemOfRow(row, column, section, item)) return false;
      GUIControl* c = controlOf(section, item);
      if ((section != selectedSection || item != selectedItem) && gridHandler &&
          gridHandler->shouldSelect(section, item, c))
        setSelected(section, item);
      if (gridHandler) gridHandler->clicked(section, item, c);
      return true;
    }
    case kGuiKeyLeft:
      return column > 0 && focusTarget(cellAt(row, column - 1));
    case kGuiKeyRight:
      return column >= 0 && column + 1 < cellCountOfRow(row) && focusTarget(cellAt(row, column + 1));
    case kGuiKeyUp:
    case kGuiKeyDown: {
      const int target = key == kGuiKeyUp ? row - 1 : row + 1;
      if (target < 0 || target >= count()) return false;
      if (target < first) moveWindow(first - 1);
      else if (target > first + windowSize() - 1) moveWindow(first + 1);
      const int k = cellCountOfRow(target);
      if (k < 0) return false;
      if (k == 0) return focusTarget(cellAt(target, 0));
      return focusTarget(cellAt(target, std::max(0, std::min(column, k - 1))));
    }
    default:
      return false;
  }
}

void GUIGrid2::collectFocusCandidates(GUIFocusSearch* search) {
  for (int i = 0; i < windowSize(); i++) {
    GUIControl* built = cells[size_t(i)];
    std::vector<GUIControl*> offered;
    if (auto* gridRow = dynamic_cast<GridRow*>(built)) offered = gridRow->getChildren();
    else if (auto* header = dynamic_cast<GridHeader*>(built))
      if (GUIControl* c = header->headerControl()) offered.push_back(c);
    for (GUIControl* c : offered) {
      if (c == search->from || c == search->exclude) continue;
      if (guiRectsIntersect(c->getScreenRect(), search->rect)) search->candidates.push_back(c);
    }
  }
}

// --- touches ---

int GUIGrid2::InnerScroll::itemAt(GUITouch* touch, const Vec2f&) {
  if (!grid) return -1;
  const Vec2f screen = touch->position();
  for (GUIControl* built : std::vector<GUIControl*>(grid->cells)) {
    if (!built || !built->hitTest(screen)) continue;
    if (auto* gridRow = dynamic_cast<GridRow*>(built)) {
      const auto& cells = gridRow->getChildren();
      for (size_t i = 0; i < cells.size(); i++) {
        if (!cells[i]->hitTest(screen)) continue;
        pressedSection = gridRow->section;
        pressedItem = grid->positionToItem(pressedSection, gridRow->firstPosition + int(i));
        pressedControl = cells[i];
        return 0;
      }
    } else if (auto* header = dynamic_cast<GridHeader*>(built)) {
      pressedSection = header->section;
      pressedItem = -1;
      pressedControl = header->headerControl();
      return pressedSection >= 0 ? 0 : -1;
    }
    return -1;
  }
  return -1;
}

void GUIGrid2::InnerScroll::pressBegan(int) {
  GUIControl* control = pressedControl;
  pressedControl = nullptr;
  const bool isSelection = pressedSection == grid->selectedSection && pressedItem == grid->selectedItem;
  if (!isSelection && grid->gridHandler) grid->gridHandler->highlight(pressedSection, pressedItem, control, true);
}

void GUIGrid2::InnerScroll::pressReleased(int, GUITouch*) {
  const int section = pressedSection, item = pressedItem;
  pressedSection = pressedItem = -1;
  if (!grid) return;
  GridHandler* h = grid->gridHandler;
  if (!h) return;
  GUIControl* c = grid->controlOf(section, item);
  if (section != grid->selectedSection || item != grid->selectedItem) {
    if (h->shouldSelect(section, item, c)) {
      if (grid->selectedSection >= 0 && grid->selectedItem >= 0)
        h->highlight(grid->selectedSection, grid->selectedItem,
                     grid->controlOf(grid->selectedSection, grid->selectedItem), false);
      grid->selectedSection = section;  // its press highlight stays on
      grid->selectedItem = item;
    } else {
      h->highlight(section, item, c, false);
    }
  }
  h->clicked(section, item, c);
}

void GUIGrid2::InnerScroll::pressCancelled(int) {
  const int section = pressedSection, item = pressedItem;
  pressedSection = pressedItem = -1;
  if (!grid) return;
  if (section == grid->selectedSection && item == grid->selectedItem) return;
  if (grid->gridHandler) grid->gridHandler->highlight(section, item, grid->controlOf(section, item), false);
}
