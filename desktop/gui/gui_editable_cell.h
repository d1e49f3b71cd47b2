// desktop/gui/gui_editable_cell.h - GUIEditableCell, the mix-in of table cells that can edit: an accessory slides in from the right edge.
//
// A cell class derives from both its control class and this, passes itself
// as cell, and calls layoutEditing from its layout. The table finds the
// mix-in from a cell with a cross-cast.
#pragma once

class GUICellBased;
class GUICellEditing;
class GUIControl;

class GUIEditableCell {
 public:
  GUIEditableCell(GUIControl* cell, GUICellBased* table, GUICellEditing* editor)
      : cell(cell), table(table), editor(editor) {}
  virtual ~GUIEditableCell() = default;

  // The accessory is made on first use; editing moves it into the cell's
  // right edge, not editing back just beyond it.
  void setEditing(bool on, bool animated);
  bool isEditing() const { return editing; }
  // Places the accessory for the current state.
  void layoutEditing();
  // Takes the accessory out of the cell.
  void removeEditing();

  GUIControl* cell;
  GUICellBased* table;
  GUICellEditing* editor;  // not owned; null: no accessory
  GUIControl* accessory = nullptr;  // a child of the cell
  bool editing = false;

 private:
  float accessoryX() const;
};
