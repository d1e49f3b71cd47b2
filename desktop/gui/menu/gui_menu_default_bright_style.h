// desktop/gui/menu/gui_menu_default_bright_style.h - GUIMenuTableBase::DefaultBrightStyle, dark text on light menu rows.
#pragma once

#include "desktop/gui/menu/gui_menu_default_style.h"

class GUIMenuTableBase::DefaultBrightStyle : public GUIMenuTableBase::DefaultStyle {
 public:
  // The toolkit's own instance, for menus that bring no style.
  static DefaultBrightStyle& instance();

  const MenuColors& colors() override;
};
