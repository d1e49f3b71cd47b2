// desktop/gui/text/gui_app_fonts.h - the slots of the application's title and small text fonts, registered by the shell in the FontSizeRegistry.
#pragma once

class SGFont;

// Null until the shell has registered the slots and the fonts were made; callers then use the default GUI font.
extern SGFont* guiTitleFont;      // bold, 0.28 cm
extern SGFont* guiSmallTextFont;  // 0.22 cm

// font, else the default GUI font; null when neither exists.
SGFont* guiFontOrDefault(SGFont* font);
// The line height of guiFontOrDefault (font); 0 without a font.
float guiLineHeight(SGFont* font);
