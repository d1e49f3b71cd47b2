// desktop/render/font/gui_font_ft.cpp - createGuiFont of the programs whose GUI text FreeType draws.
#include "desktop/render/font/gui_font.h"

#include "desktop/render/process_hooks.h"

SGFont* createGuiFont(int pixelSize, bool bold, bool outline) {
  return SGFont::createFont(guiFontFamilies.empty() ? nullptr : guiFontFamilies.c_str(), pixelSize, bold, ' ', ' ',
                            outline ? 2 : 1, 1, outline, GUI_PRELOAD);
}
