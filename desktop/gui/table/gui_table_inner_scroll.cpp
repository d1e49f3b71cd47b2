// desktop/gui/table/gui_table_inner_scroll.cpp - pressing, selecting and swiping the rows of a table.
#include "desktop/gui/table/gui_table_inner_scroll.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/gui/table/gui_cell_editing_interface.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_editable_cell.h"
#include "desktop/gui/table/gui_table.h"
#include <cmath>

namespace {
constexpr float kSwipeCm = 0.5f;  // half of the horizontal distance a swipe needs
constexpr int kSoundEditOn = 5, kSoundEditOff = 6;
}  // namespace

bool GUITableInnerScroll::acceptsTouches() { return table && !table->ignoreRowTouches; }

int GUITableInnerScroll::itemAt(GUITouch*, const Vec2f& p) {
  const int row = table->rowAt(int(table->isHorizontal() ? p.x : p.y));
  return row >= 0 && row < table->count() ? row : -1;
}

void GUITableInnerScroll::pressBegan(int row) {
  GUIControl* cell = table->getCell(row, true);
  pressedEditableCell = dynamic_cast<GUIEditableCell*>(cell);
  GUICellHandler* handler = table->getCellHandler();
  if (row != table->highlightedRow && handler && cell) handler->highlight(row, cell, true);
}

// On an editable cell only a swipe counts; the scrolling does not take the touch.
bool GUITableInnerScroll::pressMoved(GUITouch* touch) {
  GUIEditableCell* cell = pressedEditableCell;
  if (!cell) return false;
  if (isSwipe(touch)) {
    const int row = pressed;
    pressed = -1;
    pressedEditableCell = nullptr;
    toggleEditing(row, cell);
  }
  return true;
}

void GUITableInnerScroll::pressReleased(int row, GUITouch* touch) {
  GUIEditableCell* cell = pressedEditableCell;
  pressedEditableCell = nullptr;
  if (cell && isSwipe(touch)) toggleEditing(row, cell);
  else endPress(row, true);
}

void GUITableInnerScroll::pressCancelled(int row) {
  pressedEditableCell = nullptr;
  if (table && row != table->highlightedRow)
    if (GUICellHandler* handler = table->getCellHandler())
      if (GUIControl* cell = table->builtCell(row)) handler->highlight(row, cell, false);
}

bool GUITableInnerScroll::isSwipe(GUITouch* touch) {
  const Vec2f p = convertPoint(touch->position(), nullptr);
  const float dx = std::fabs(p.x - pressPoint.x), dy = std::fabs(p.y - pressPoint.y);
  return dx > 2 * guiCmToPixelsPhysical(kSwipeCm) && dx > 2 * dy;
}

void GUITableInnerScroll::toggleEditing(int row, GUIEditableCell* cell) {
  endPress(row, false);
  guiPlaySound(cell->editing ? kSoundEditOff : kSoundEditOn);
  if (cell->editor) cell->editor->editingChanged(cell, !cell->editing);
  else cell->setEditing(!cell->editing, true);
}

void GUITableInnerScroll::endPress(int row, bool select) {
  if (!table) return;
  GUICellHandler* handler = table->getCellHandler();
  const int before = table->highlightedRow;
  const bool changed = row >= 0 && row != before;
  if (changed) {
    if (before >= 0 && handler)
      if (GUIControl* old = table->builtCell(before)) handler->highlight(before, old, false);
    table->highlightedRow = row;
  }
  if (!select || table->highlightedRow < 0) return;
  if (auto* editable = dynamic_cast<GUIEditableCell*>(table->builtCell(before)); editable && editable->editing)
    editable->setEditing(false, true);
  if (handler) handler->selected(table->highlightedRow, table->builtCell(table->highlightedRow), !changed);
}
