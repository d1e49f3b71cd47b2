// desktop/gui/menu/gui_menu_value_selector_interface.h - GUIMenuValueSelectorInterface, a page that picks one value and can bring the current one into view.
#pragma once

class GUIMenuValueSelectorInterface {
 public:
  virtual ~GUIMenuValueSelectorInterface() = default;
  // Called by the menu right after it pushed the page.
  virtual void scrollToCurrent() = 0;
};
