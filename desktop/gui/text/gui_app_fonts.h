// desktop/gui/text/gui_app_fonts.h - the application's fonts (guiTitleFont and guiSmallTextFont, process_hooks.h) with the default GUI font in their place until they exist.
#pragma once

class SGFont;

// font, else the default GUI font; null when neither exists.
SGFont* guiFontOrDefault(SGFont* font);
// The line height of guiFontOrDefault (font); 0 without a font.
float guiLineHeight(SGFont* font);
