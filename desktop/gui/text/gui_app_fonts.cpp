// desktop/gui/text/gui_app_fonts.cpp - the application font slots and the fallback to the default GUI font.
#include "desktop/gui/text/gui_app_fonts.h"

#include "desktop/gui/process_hooks.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"

SGFont* guiTitleFont = nullptr;
SGFont* guiSmallTextFont = nullptr;

SGFont* guiFontOrDefault(SGFont* font) { return font ? font : defaultGuiFont; }

float guiLineHeight(SGFont* font) {
  SGFont* f = guiFontOrDefault(font);
  return f ? static_cast<float>(f->cellHeight) : 0;
}
