// desktop/gui/menu/gui_menu_default_style.h - GUIMenuTableBase::DefaultStyle, light text on dark menu rows.
#pragma once

#include "desktop/gui/menu/gui_menu_style.h"

class GUIMenuTableBase::DefaultStyle : public GUIMenuTableBase::Style {
 public:
  const MenuColors& colors() override;
};
