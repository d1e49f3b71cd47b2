// desktop/gui/table/gui_cell_based.cpp - the window of cells: building, reusing, moving and resizing it.
#include "desktop/gui/table/gui_cell_based.h"

#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "foundation/log/log.h"
#include <algorithm>

// Keeps a window of cells over a longer list of items: slot i of cells shows item first + i, and a
// null slot is one not built yet or without a cell. The content control holds the reference to
// each cell, so dropCell releases a cell by removing it from its parent, and the slot has to be
// cleared or refilled afterwards. buildCell fills a slot, and moveWindow uses it to recycle cells
// that left the window. One focused cell cut off by resizeWindow is set aside in keptCell until
// its item is built again.
GUICellBased::~GUICellBased() {
  for (GUIControl*& c : cells) {
    if (c) dropCell(c);
    c = nullptr;
  }
  if (keptCell) dropCell(keptCell);
  keptCell = nullptr;
}

void GUICellBased::dropCell(GUIControl* cell) {
  if (GUIControl* p = cell->getParent()) p->removeChild(cell);
}

bool GUICellBased::isRowHighlighted(int) { return false; }

void GUICellBased::setCellHandler(GUICellHandler* h) {
  handler = h;
  reload();
}

// Empties the slots but keeps the window's start and length, so the same range is built anew on
// demand. A null handler counts as no items.
void GUICellBased::reload() {
  itemCount = handler ? handler->count() : 0;
  if (itemCount < 0) {
    logPrintf("GUICellBased", "reload", LOG_WARN, "the handler counts %d items, taken as 0", itemCount);
    itemCount = 0;
  }
  for (GUIControl*& c : cells) {
    if (c) dropCell(c);
    c = nullptr;
  }
  if (keptCell) dropCell(keptCell);
  keptCell = nullptr;
  cellsChanged = true;
  setNeedsLayout();
}

GUIControl* GUICellBased::buildCell(int index) {
  // With first at 10 and five slots, item 12 goes to slot 2 and item 15 is outside the window.
  const int slot = index - first;
  if (slot < 0 || slot >= int(cells.size())) return nullptr;
  cellsChanged = true;
  GUIControl*& c = cells[size_t(slot)];
  // The set-aside cell returns unchanged, without asking the handler, so the focus inside it
  // survives.
  if (keptCell && keptIndex == index) {
    if (c && c != keptCell) dropCell(c);
    c = keptCell;
    keptCell = nullptr;
    return c;
  }
  // The window may reach past the items; such slots are emptied.
  if (index < 0 || index >= itemCount || !handler) {
    if (c) dropCell(c);
    c = nullptr;
    return nullptr;
  }
  GUIControl* made = handler->cell(c, index, this);
  if (made != c) {
    if (c) dropCell(c);
    c = made;
    if (made) {
      content->addChild(made);
      made->decref();  // the content holds it now
    }
  } else if (made) {
    // The cell may now stand for another item, so touches begun on it must not carry over.
    made->cancelTouches(false);
  }
  if (c && isRowHighlighted(index)) handler->highlight(index, c, true);
  return c;
}

GUIControl* GUICellBased::getCell(int index, bool startWindow) {
  // An empty window can be opened here with a single slot at the wanted item.
  if (cells.empty() && startWindow) {
    cells.assign(1, nullptr);
    first = index;
  }
  const int slot = index - first;
  if (slot < 0 || slot >= int(cells.size())) return nullptr;
  GUIControl* c = cells[size_t(slot)];
  return c ? c : buildCell(index);
}

int GUICellBased::indexOfCell(const GUIControl* control) const {
  if (!control) return -1;
  for (size_t i = 0; i < cells.size(); i++)
    if (cells[i] && control->hasAncestorOrSelf(cells[i])) return first + int(i);
  return -1;
}

bool GUICellBased::removeItem(int index) {
  if (index < 0 || index >= itemCount) return false;
  itemCount--;
  const int slot = index - first;
  if (slot < 0) {
    // The cells stay and their items move down by one: with first at 10, removing item 3 makes it
    // 9.
    first--;
  } else if (slot < int(cells.size())) {
    if (cells[size_t(slot)]) dropCell(cells[size_t(slot)]);
    // Later cells move up a slot to match their new indexes, and the window becomes one slot
    // shorter.
    cells.erase(cells.begin() + slot);
  }
  cellsChanged = true;
  return true;
}

void GUICellBased::resizeWindow(int n) {
  n = std::max(0, n);
  const int size = int(cells.size());
  if (n < size) {
    for (int i = n; i < size; i++) {
      GUIControl* c = cells[size_t(i)];
      if (!c) continue;
      // The cell stays a child of the content, so it keeps the focus; only one can be set aside at
      // a time.
      if (windowFocusRoot && !keptCell && windowFocusRoot->hasFocusWithin(c)) {
        keptCell = c;
        keptIndex = first + i;
      } else {
        dropCell(c);
      }
    }
  }
  cells.resize(size_t(n), nullptr);
  cellsChanged = true;
}

void GUICellBased::moveWindow(int start) {
  const int size = int(cells.size());
  const int shift = start - first;
  if (shift == 0) return;
  cellsChanged = true;
  // Set before any building, because buildCell computes slots from it.
  first = start;
  if (std::abs(shift) >= size) {
    for (int i = 0; i < size; i++) buildCell(first + i);
    return;
  }
  // The slots that wrap around carry the cells of items that left, to be reused.
  if (shift > 0) {
    // Moving five slots from 10 to 12 keeps the cells of items 12 to 14 in slots 0 to 2; those of
    // 10 and 11 land in slots 3 and 4 and are offered for items 15 and 16.
    std::rotate(cells.begin(), cells.begin() + shift, cells.end());
    for (int i = size - shift; i < size; i++) buildCell(first + i);
  } else {
    // Here shift is negative: from 10 to 9 the last cell wraps to slot 0 and is offered for item
    // 9.
    std::rotate(cells.begin(), cells.end() + shift, cells.end());
    for (int i = 0; i < -shift; i++) buildCell(first + i);
  }
}
