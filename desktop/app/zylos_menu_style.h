// desktop/app/zylos_menu_style.h - ZylosMenuStyle, the application's menu style: the dark default rows with the script GUI's fonts.
#pragma once

#include "desktop/gui/menu/gui_menu_default_style.h"

class ZylosMenuStyle : public GUIMenuTableBase::DefaultStyle {
 public:
  // The one the application's menus share; styles are stateless.
  static ZylosMenuStyle& instance();

  SGFont* segmentFont() override;
  SGFont* longTextFont() override;
  SGFont* choiceFont() override;
  SGFont* descriptionFont() override;
};
