// desktop/gui/table/gui_cell_editing.h - GUICellEditing, the owner of a table's edit mode: one row edits at a time and shows its accessory.
#pragma once

#include <cstdint>

class GUIBoolBase;
class GUICellBased;
class GUIControl;
class GUIEditableCell;

class GUICellEditing {
 public:
  virtual ~GUICellEditing() = default;
  // Shows or hides the switches of the cells in the table's window; turning the
  // mode off also stops their editing.
  virtual void setEditMode(GUICellBased* table, bool on);
  // A cell asks to edit or to stop; turning one on stops every other.
  virtual void editingChanged(GUIEditableCell* cell, bool on);
  // The control shown beside an editing cell (a delete button, say); one counted reference for the caller.
  virtual GUIControl* createAccessory(GUIEditableCell* cell) = 0;
  // The two-state control at the left of a cell in edit mode; one counted
  // reference for the caller. Null (the default) shows no switches.
  virtual GUIBoolBase* createSwitch(GUIEditableCell* cell);

  bool editMode = false;
};
