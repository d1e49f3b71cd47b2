// desktop/scriptgui/script_gui_fonts.cpp - the script font slots and their fallback to the default GUI font.
#include "desktop/scriptgui/script_gui_fonts.h"

#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/scriptgui/process_hooks.h"
#include <algorithm>

SGFont* scriptGUIFonts[SCRIPT_GUI_FONT_COUNT] = {};

SGFont* scriptGUIFont(int32_t id) {
  return guiFontOrDefault(scriptGUIFonts[std::clamp<int32_t>(id, 0, SCRIPT_GUI_FONT_COUNT - 1)]);
}

int32_t scriptGUIFontHeight(int32_t id) { return static_cast<int32_t>(guiLineHeight(scriptGUIFont(id))); }
