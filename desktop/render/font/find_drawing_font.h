// desktop/render/font/find_drawing_font.h - findDrawingFont, a FreeType drawing font for a list of family names, found through fontconfig's fc-match.
#pragma once

#include <string>
#include <vector>

class SGFDrawingFont_FT;

// Groups are separated by ";" and each gives one face, tried in order.
extern const char* const DEFAULT_FONT_FAMILIES;

// The fc-match pattern of each non-empty group, with ":style=Bold" when bold.
std::vector<std::string> fontPatterns(const char* families, bool bold);
// The first .ttf, .otf or .ttc file fc-match lists for the pattern (run without a
// shell); empty when none or when the tool cannot run.
std::string findFontFile(const std::string& pattern);
// families null: the default list. Null when no group gave a face.
SGFDrawingFont_FT* findDrawingFont(const char* families, int pixelSize, bool bold);
