// desktop/gui/table/gui_table_inner_scroll.cpp - pressing, selecting and swiping the rows of a table.
#include "desktop/gui/table/gui_table_inner_scroll.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_settings.h"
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

void GUITableInnerScroll::touchBegan(GUITouch* touch) {
  if (!table || table->ignoreRowTouches) return;
  if (touch->event.type != GUIPointerEvent::MouseWheel && pressedRow < 0) {
    const Vec2f p = convertPoint(touch->position(), nullptr);
    const int row = table->rowAt(int(table->isHorizontal() ? p.x : p.y));
    if (row >= 0 && row < table->count()) {
      pressedRow = row;
      GUIControl* cell = table->getCell(row, true);
      pressedEditableCell = dynamic_cast<GUIEditableCell*>(cell);
      swiped = false;
      touchStart = p;
      touch->addReceiver(this);
      GUICellHandler* handler = table->getCellHandler();
      if (row != table->highlightedRow && handler && cell) handler->highlight(row, cell, true);
    }
  }
  GUIInnerScroll::touchBegan(touch);
}

void GUITableInnerScroll::touchMoved(GUITouch* touch) {
  if (pressedEditableCell) {
    if (!swiped) swipeTest(touch);
    return;
  }
  const Vec2f p = convertPoint(touch->position(), nullptr);
  const float dx = p.x - touchStart.x, dy = p.y - touchStart.y;
  // A drag belongs to the scrolling: the press goes without a selection.
  if (std::sqrt(dx * dx + dy * dy) > guiDragThreshold) releaseTouch(touch);
}

void GUITableInnerScroll::swipeTest(GUITouch* touch) {
  const Vec2f p = convertPoint(touch->position(), nullptr);
  const float dx = std::fabs(p.x - touchStart.x), dy = std::fabs(p.y - touchStart.y);
  if (!(dx > 2 * guiCmToPixelsPhysical(kSwipeCm) && dx > 2 * dy)) return;
  GUIEditableCell* cell = pressedEditableCell;
  endPress(false);
  guiPlaySound(cell->editing ? kSoundEditOff : kSoundEditOn);
  if (cell->editor) cell->editor->editingChanged(cell, !cell->editing);
  else cell->setEditing(!cell->editing, true);
  swiped = true;
}

void GUITableInnerScroll::touchEnded(GUITouch* touch) {
  if (pressedEditableCell && !swiped) swipeTest(touch);
  if (!swiped) endPress(true);
  pressedEditableCell = nullptr;
}

void GUITableInnerScroll::touchCancelled(GUITouch*) {
  if (table && pressedRow >= 0 && pressedRow != table->highlightedRow)
    if (GUICellHandler* handler = table->getCellHandler())
      if (GUIControl* cell = table->builtCell(pressedRow)) handler->highlight(pressedRow, cell, false);
  pressedRow = -1;
  pressedEditableCell = nullptr;
}

void GUITableInnerScroll::endPress(bool select) {
  const int pressed = pressedRow;
  pressedRow = -1;
  if (!table) return;
  GUICellHandler* handler = table->getCellHandler();
  const int before = table->highlightedRow;
  const bool changed = pressed >= 0 && pressed != before;
  if (changed) {
    if (before >= 0 && handler)
      if (GUIControl* old = table->builtCell(before)) handler->highlight(before, old, false);
    table->highlightedRow = pressed;
  }
  if (!select || table->highlightedRow < 0) return;
  if (auto* editable = dynamic_cast<GUIEditableCell*>(table->builtCell(before)); editable && editable->editing)
    editable->setEditing(false, true);
  if (handler) handler->selected(table->highlightedRow, table->builtCell(table->highlightedRow), !changed);
}
