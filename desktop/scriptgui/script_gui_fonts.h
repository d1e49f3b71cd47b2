// desktop/scriptgui/script_gui_fonts.h - the application fonts a show script names by number, and their heights.
#pragma once

#include <cstdint>

class SGFont;

enum ScriptGUIFont : int32_t {
  SCRIPT_GUI_SMALL = 0,
  SCRIPT_GUI_SMALL_BOLD = 1,
  SCRIPT_GUI_STANDARD = 2,
  SCRIPT_GUI_BIG = 3,
  SCRIPT_GUI_OUTLINE = 4,
  SCRIPT_GUI_BOLD = 5,
  SCRIPT_GUI_FONT_COUNT = 6,
};

// The slot of id clamped to 0..5, else the default GUI font; null when neither exists.
SGFont* scriptGUIFont(int32_t id);
// Its line height in whole pixels; 0 without a font.
int32_t scriptGUIFontHeight(int32_t id);
