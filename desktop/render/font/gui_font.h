// desktop/render/font/gui_font.h - createGuiFont, the GUI's fonts: the family list of the -font= option (or the default) with the GUI's direct range, margins and preload.
#pragma once

#include "desktop/render/font/sg_font.h"

// The glyphs nearly every GUI text needs, rendered with the font.
extern const char* const GUI_PRELOAD;

// One per program, chosen at link time (GUI_FONT_LIBRARY): FreeType's unless the program names its own.
SGFont* createGuiFont(int pixelSize, bool bold, bool outline);
