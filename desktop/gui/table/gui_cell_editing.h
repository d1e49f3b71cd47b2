// desktop/gui/table/gui_cell_editing.h - GUICellEditing, the owner of a table's edit mode: one row edits at a time and shows its accessory.
#pragma once

#include "desktop/gui/table/gui_cell_editing_interface.h"

class GUICellBased;

class GUICellEditing : public GUICellEditingInterface {
 public:
  // Shows or hides the switches of the cells in the table's window; turning the
  // mode off also stops their editing.
  virtual void setEditMode(GUICellBased* table, bool on);
  // Turning one cell on stops every other.
  void editingChanged(GUIEditableCell* cell, bool on) override;
  // The accessory is left to the application (a delete button, say).
  // Null (the default) shows no switches.
  GUIBoolBase* createSwitch(GUIEditableCell* cell) override;

  bool editMode = false;
};
