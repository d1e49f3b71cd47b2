// desktop/gui/table/gui_editable_cell.h - GUIEditableCell, the mix-in of table cells that can edit: an accessory slides in from the right edge, a switch at the left.
//
// A cell class derives from both its control class and this, passes itself
// as cell, and calls layoutEditing from its layout. The table finds the
// mix-in from a cell with a cross-cast.
#pragma once

#include <cstdint>

class GUIBoolBase;
struct GUICallbackArg;
class GUICellBased;
class GUICellEditingInterface;
class GUIControl;

class GUIEditableCell {
 public:
  GUIEditableCell(GUIControl* cell, GUICellBased* table, GUICellEditingInterface* editor)
      : cell(cell), table(table), editor(editor) {}
  virtual ~GUIEditableCell();

  // The accessory is made on first use; editing moves it into the cell's
  // right edge, not editing back just beyond it.
  void setEditing(bool on, bool animated);
  bool isEditing() const { return editing; }
  // In edit mode a switch (made by the editor on first use) stands left of the
  // cell, which moves right by its width; the switch turns editing on and off.
  void setSwitchShown(bool show, bool animated);
  // Places the switch and the accessory for the current state.
  void layoutEditing();
  // Takes the switch and the accessory out of their parents.
  void removeEditing();

  GUIControl* cell;
  GUICellBased* table;
  GUICellEditingInterface* editor;  // not owned; null: no accessory
  GUIControl* accessory = nullptr;  // a child of the cell
  GUIBoolBase* switchControl = nullptr;  // a child of the cell
  bool editing = false;
  bool switchShown = false;

 private:
  float accessoryX() const;
  void switchChanged(const GUICallbackArg& arg, intptr_t data);
  // Moves c to (x, y) with the given width, sliding when animated.
  static void moveTo(GUIControl* c, float x, float y, float width, bool animated);
};
