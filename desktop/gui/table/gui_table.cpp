// desktop/gui/table/gui_table.cpp - row geometry, the window update, selection, scrolling to rows and row-to-row focus of a table.
#include "desktop/gui/table/gui_table.h"

#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table_inner_scroll.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float kWindowMargin = 1.2f;  // slots per visible row, plus two
constexpr int kWindowExtra = 2;
constexpr float kRowSlideTime = 0.5f;
}  // namespace

bool GUITable::RecentCache::find(int key, int& value) {
  if (entries[lastHit].valid && entries[lastHit].key == key) {
    value = entries[lastHit].value;
    return true;
  }
  for (int i = 0; i < 4; i++) {
    if (entries[i].valid && entries[i].key == key) {
      lastHit = i;
      value = entries[i].value;
      return true;
    }
  }
  return false;
}

void GUITable::RecentCache::store(int key, int value) {
  position = (position + 1) % 4;
  entries[position] = {key, value, true};
}

void GUITable::RecentCache::clear() {
  for (Entry& e : entries) e.valid = false;
}

GUITable::GUITable() : GUITable(new GUITableInnerScroll(this)) {}

GUITable::GUITable(GUITableInnerScroll* innerScroll) : GUICellBased(innerScroll), inner(innerScroll) {
  inner->decref();  // the scroll's child list holds it
}

GUITable::~GUITable() {
  inner->table = nullptr;
  inner->cancelTouches(true);
}

// --- row geometry ---

void GUITable::setRowHeight(int h) {
  if (h < 1) {
    logPrintf("GUITable", "setRowHeight", LOG_WARN, "row height %d taken as 1", h);
    h = 1;
  }
  if (h == defaultRowHeight) return;
  defaultRowHeight = h;
  setNeedsLayout();
}

void GUITable::setFixedRowHeight(bool fixed) {
  if (fixed == fixedRowHeight) return;
  fixedRowHeight = fixed;
  setNeedsLayout();
}

int GUITable::rowHeight(int row) {
  if (!fixedRowHeight && handler && row >= 0 && row < itemCount) {
    const int h = handler->rowHeight(row);
    if (h > 0) return h;
  }
  return defaultRowHeight;
}

int GUITable::rowTop(int n) {
  if (fixedRowHeight) return n * defaultRowHeight;
  int offset;
  if (offsetCache.find(n, offset)) return offset;
  offset = 0;
  const int end = std::min(n, itemCount);
  for (int i = 0; i < end; i++) offset += rowHeight(i);
  offsetCache.store(n, offset);
  return offset;
}

int GUITable::rowAt(int offset) {
  if (fixedRowHeight) return offset / std::max(1, defaultRowHeight);  // the field is public: never divide by 0
  if (offset < 0) return -1;
  int row;
  if (rowCache.find(offset, row)) return row;
  row = itemCount - 1;
  int sum = 0;
  for (int i = 0; i < itemCount; i++) {
    sum += rowHeight(i);
    if (offset < sum) {
      row = i;
      break;
    }
  }
  rowCache.store(offset, row);
  return row;
}

void GUITable::sizeContent() {
  const int total = rowTop(itemCount);
  if (isHorizontal()) setContentSize({float(total), size.y});
  else setContentSize({size.x, float(total)});
}

void GUITable::layoutChildren() {
  GUICellBased::layoutChildren();
  cellsChanged = true;
  offsetCache.clear();
  rowCache.clear();
  sizeContent();
  content->setNeedsLayout();
}

// --- the window ---

void GUITable::updateWindow() {
  if (pendingScrollRow >= 0 && !needsLayout) scrollToRow(pendingScrollRow, false, false);
  const Rectf view = content->getParentBounds();
  const bool across = isHorizontal();
  // In whole pixels before adding: a float sum can round up into one more row.
  const int start = int(std::floor(across ? view.x : view.y));
  const int extent = int(across ? size.x : size.y);
  const int firstVisible = std::max(0, rowAt(start));
  const int l0 = rowAt(start + extent);
  const int lastVisible = std::max(0, l0 < itemCount ? l0 : itemCount - 1);
  if (lastVisible < firstVisible) return;
  GUIRoot* root = getRoot();
  windowFocusRoot = root && root->hasFocusWithin(this) ? root : nullptr;

  const int n = std::min(int(float(lastVisible - firstVisible) * kWindowMargin + kWindowExtra), itemCount);
  const int size = windowSize();
  if (size < n) {
    resizeWindow(n);
    if (first + n > itemCount) moveWindow(itemCount - n);
  } else if (size > 3 && n < size / 2) {
    resizeWindow(n);
  } else if (itemCount < size) {
    resizeWindow(itemCount);
  }
  if (firstVisible < first) moveWindow(firstVisible);
  else if (lastVisible > first + windowSize() - 1) moveWindow(lastVisible - windowSize() + 1);
  if (keptCell) {
    dropCell(keptCell);
    keptCell = nullptr;
  }
  windowFocusRoot = nullptr;

  if (!cellsChanged) return;
  int pos = rowTop(first);
  for (int i = 0; i < windowSize(); i++) {
    const int index = first + i;
    GUIControl* c = cells[size_t(i)] ? cells[size_t(i)] : buildCell(index);
    const int h = rowHeight(index);
    if (c) {
      if (across) c->setRect(float(pos), 0, float(h), getHeight());
      else c->setRect(0, float(pos), getWidth(), float(h));
    }
    pos += h;
  }
  cellsChanged = false;
}

void GUITable::draw() {
  updateWindow();
  GUICellBased::draw();
}

// --- selection and rows ---

void GUITable::setSelectedRow(int row) {
  if (row < 0) row = -1;
  if (row == highlightedRow || row >= itemCount) return;
  pendingScrollRow = -1;
  const int old = highlightedRow;
  highlightedRow = row;
  if (!handler) return;
  if (old >= 0)
    if (GUIControl* c = getCell(old, false)) handler->highlight(old, c, false);
  if (row >= 0)
    if (GUIControl* c = getCell(row, false)) handler->highlight(row, c, true);
}

void GUITable::removeRow(int index) {
  if (!removeItem(index)) return;
  pendingScrollRow = -1;
  if (highlightedRow == index) highlightedRow = -1;
  else if (highlightedRow > index) highlightedRow--;
  offsetCache.clear();
  rowCache.clear();
  setNeedsLayout();
}

void GUITable::refreshRowHighlight(int index) {
  if (!handler) return;
  if (GUIControl* c = getCell(index, false)) handler->highlight(index, c, index == highlightedRow);
}

void GUITable::scrollToRow(int row, bool animated, bool approach) {
  pendingScrollRow = -1;
  layoutIfNeeded();
  if (needsLayout) sizeContent();
  const float top = float(rowTop(row)), h = float(rowHeight(row));
  const Rectf r = isHorizontal() ? Rectf{top, 0, h, size.y} : Rectf{0, top, size.x, h};
  scrollToRect(r, animated, approach);
}

void GUITable::scrollToControl(GUIControl* control) {
  const int row = indexOfCell(control);
  if (row >= 0) scrollToRow(row, true, true);
}

void GUITable::setHorizontal(bool flag) {
  if (flag == isHorizontal()) return;
  const Vec2f corner = content->convertPoint({size.x - 1, size.y - 1}, this);
  const int row = rowAt(int(isHorizontal() ? corner.x : corner.y));
  pendingScrollRow = std::clamp(row, 0, std::max(0, itemCount - 1));
  horizontal = flag;
  vertical = !flag;
  reload();
  scrollTo(false, nullptr, {0, 0}, 0);
}

void GUITable::animateRowsFrom(int row, int direction) {
  layoutIfNeeded();
  content->layoutIfNeeded();
  updateWindow();
  for (int i = std::max(0, row - first); i < windowSize(); i++) {
    GUIControl* c = cells[size_t(i)];
    if (!c) continue;
    const Vec2f place = c->getPosition();
    c->animSaveEnd();
    const float shift = float(direction) * (isHorizontal() ? c->getWidth() : c->getHeight());
    if (isHorizontal()) c->setPosition(place.x + shift, place.y);
    else c->setPosition(place.x, place.y + shift);
    c->animSaveStart();
    c->setPosition(place.x, place.y);
    c->animStart(guiEaseSmooth, kRowSlideTime);
  }
}

// --- keyboard focus ---

void GUITable::collectFocusCandidates(GUIFocusSearch* search) {
  if (search->scope && search->scope->hasAncestor(content)) {
    GUIFocusCoordinator::collectCandidates(*search);
    return;
  }
  for (GUIControl* c : cells) {
    if (!c || !c->visible || !guiRectsIntersect(c->getScreenRect(), search->rect)) continue;
    if (c == search->from || c == search->exclude) continue;
    // A cell that cannot take the focus offers what it holds.
    if (c->canFocus()) search->candidates.push_back(c);
    else collectFrom(c, *search);
  }
}

bool GUITable::handleFocusKey(GUIControl* control, int key, int modifiers) {
  GUIRoot* root = getRoot();
  if (!root || !control || root->getFocused() != control) return false;
  const int r = indexOfCell(control);
  if (r < 0) return false;
  GUIControl* c = cells[size_t(r - first)];
  if (control == c && key == kGuiKeyEnter) {
    const int previous = highlightedRow;
    setSelectedRow(r);
    if (handler) handler->selected(r, c, r == previous);
    return true;
  }
  if (modifiers != 0 || !guiIsArrowKey(key)) return false;
  const bool across = isHorizontal();
  const bool back = key == (across ? kGuiKeyLeft : kGuiKeyUp);
  const bool forward = key == (across ? kGuiKeyRight : kGuiKeyDown);
  if (GUIControl* next = findNext(control, key, c, nullptr)) {
    root->setFocus(next);
    return true;
  }
  if (!back && !forward) return false;
  if ((back && r == 0) || (forward && r >= itemCount - 1)) return false;
  if (back && r == first) moveWindow(r - 1);
  if (forward && r + 1 > first + windowSize() - 1) moveWindow(r - windowSize() + 2);
  GUIControl* target = getCell(back ? r - 1 : r + 1, false);
  if (!target) return false;
  root->setFocus(target);
  return true;
}
