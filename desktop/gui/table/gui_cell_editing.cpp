// desktop/gui/table/gui_cell_editing.cpp - switching a table's edit mode and keeping one editing row.
#include "desktop/gui/table/gui_cell_editing.h"

#include "desktop/gui/table/gui_cell_based.h"
#include "desktop/gui/table/gui_editable_cell.h"

void GUICellEditing::setEditMode(GUICellBased* table, bool on) {
  editMode = on;
  if (!table) return;
  const auto [from, to] = table->visibleRange();
  for (int i = from; i <= to; i++)
    if (auto* cell = dynamic_cast<GUIEditableCell*>(table->getCell(i, false))) {
      cell->setSwitchShown(on, true);
      if (!on) cell->setEditing(false, true);
    }
}

GUIBoolBase* GUICellEditing::createSwitch(GUIEditableCell*) { return nullptr; }

void GUICellEditing::editingChanged(GUIEditableCell* cell, bool on) {
  if (on && cell->table) {
    const auto [from, to] = cell->table->visibleRange();
    for (int i = from; i <= to; i++) {
      auto* other = dynamic_cast<GUIEditableCell*>(cell->table->builtCell(i));
      if (other && other != cell && other->editing) other->setEditing(false, true);
    }
  }
  cell->setEditing(on, true);
}
