// desktop/gui/table/gui_cell_editing_interface.h - GUICellEditingInterface, what an editable cell asks of the owner of its table's edit mode.
#pragma once

class GUIBoolBase;
class GUIControl;
class GUIEditableCell;

class GUICellEditingInterface {
 public:
  virtual ~GUICellEditingInterface() = default;
  // A cell asks to edit or to stop.
  virtual void editingChanged(GUIEditableCell* cell, bool on) = 0;
  // The control shown beside an editing cell; one counted reference for the caller.
  virtual GUIControl* createAccessory(GUIEditableCell* cell) = 0;
  // The two-state control at the left of a cell in edit mode; one counted
  // reference for the caller, or null for none.
  virtual GUIBoolBase* createSwitch(GUIEditableCell* cell) = 0;
};
