// desktop/render/font/gui_font.cpp - the GUI font parameters.
#include "desktop/render/font/gui_font.h"

#include "desktop/render/process_hooks.h"

std::string guiFontFamilies;

const char* const GUI_PRELOAD = "0123456789,.():-+\"&*/abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

SGFont* createGuiFont(int pixelSize, bool bold, bool outline) {
  return SGFont::createFont(guiFontFamilies.empty() ? nullptr : guiFontFamilies.c_str(), pixelSize, bold, ' ', ' ',
                            outline ? 2 : 1, 1, outline, GUI_PRELOAD);
}
