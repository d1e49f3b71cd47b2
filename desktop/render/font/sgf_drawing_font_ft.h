// desktop/render/font/sgf_drawing_font_ft.h - SGFDrawingFont_FT, FreeType faces tried in order at one pixel size.
#pragma once

#include "desktop/render/font/sgf_drawing.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <string>
#include <vector>

class SGFDrawingFont_FT : public SGFDrawingFont {
 public:
  SGFDrawingFont_FT(const std::string& path, int pixelSize);
  ~SGFDrawingFont_FT() override;
  // Nothing is added for a file FreeType cannot open.
  void addFace(const std::string& path, int pixelSize);
  // True when a face has the code point; currentFace then holds its glyph.
  // Otherwise the first face's missing-glyph box is loaded and it is false.
  bool loadGlyph(int32_t code, FT_Int32 flags);
  SGFGlyphMetrics glyphMetrics(int32_t code, const char* sequence) override;
  SGFDrawingCanvas* newCanvas(int width, int height) override;

  std::vector<FT_Face> faces;
  FT_Face currentFace = nullptr;

 private:
  bool holdsLibrary = false;
};
