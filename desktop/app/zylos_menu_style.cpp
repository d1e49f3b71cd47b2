// desktop/app/zylos_menu_style.cpp - ZylosMenuStyle.
#include "desktop/app/zylos_menu_style.h"

#include "desktop/scriptgui/script_gui_fonts.h"

// Hands out one shared style, made at the first call, whose methods ask for the script GUI's small
// fonts at each call: bold for segments, plain for the other three.
ZylosMenuStyle& ZylosMenuStyle::instance() {
  static ZylosMenuStyle style;
  return style;
}

// Values and buttons keep the default font.
SGFont* ZylosMenuStyle::segmentFont() { return scriptGUIFont(SCRIPT_GUI_SMALL_BOLD); }
SGFont* ZylosMenuStyle::longTextFont() { return scriptGUIFont(SCRIPT_GUI_SMALL); }
SGFont* ZylosMenuStyle::choiceFont() { return scriptGUIFont(SCRIPT_GUI_SMALL); }
SGFont* ZylosMenuStyle::descriptionFont() { return scriptGUIFont(SCRIPT_GUI_SMALL); }
