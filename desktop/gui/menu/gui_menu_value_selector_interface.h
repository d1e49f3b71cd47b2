// desktop/gui/menu/gui_menu_value_selector_interface.h - GUIMenuValueSelectorInterface, a page that picks one value and can bring the current one into view, and the value page a menu opens.
//
// A menu knows its value pages only through this header: it makes them with
// makeMenuValuePage (which GUIMenuValueSelector provides) and talks to them
// through the interface.
#pragma once

class GUIControl;
class GUIMenuTable;

class GUIMenuValueSelectorInterface {
 public:
  virtual ~GUIMenuValueSelectorInterface() = default;
  // Called by the menu right after it pushed the page.
  virtual void scrollToCurrent() = 0;
};

// The value page of parent's item at row, opening from parent: parent's top
// scroll limit, already scrolled to it, and parent's navigator. One counted
// reference for the caller.
GUIControl* makeMenuValuePage(int row, GUIMenuTable* parent);
