// desktop/gui/gui_cell_editing.h - GUICellEditing, the owner of a table's edit mode: one row edits at a time and shows its accessory.
#pragma once

#include <cstdint>

class GUICellBased;
class GUIControl;
class GUIEditableCell;

class GUICellEditing {
 public:
  virtual ~GUICellEditing() = default;
  // Turning the mode off stops the editing of every cell in the table's window.
  virtual void setEditMode(GUICellBased* table, bool on);
  // A cell asks to edit or to stop; turning one on stops every other.
  virtual void editingChanged(GUIEditableCell* cell, bool on);
  // The control shown beside an editing cell (a delete button, say); one counted reference for the caller.
  virtual GUIControl* createAccessory(GUIEditableCell* cell) = 0;

  bool editMode = false;
};
