// desktop/render/font/gui_font.cpp - the GUI font parameters every program's createGuiFont shares.
#include "desktop/render/font/gui_font.h"

#include "desktop/render/process_hooks.h"

std::string guiFontFamilies;

const char* const GUI_PRELOAD = "0123456789,.():-+\"&*/abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
