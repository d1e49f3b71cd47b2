// desktop/render/font/sgf_drawing_font_ft.h - SGFDrawingFont_FT, FreeType faces tried in order at one pixel size.
#pragma once

#include "desktop/render/font/sgf_drawing.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <set>
#include <string>
#include <vector>

class SGFDrawingFont_FT : public SGFDrawingFont {
 public:
  // Code points no face had that fontconfig is asked about, at most; a face
  // found once serves every later code point it has.
  static constexpr int FALLBACK_LOOKUPS = 64;

  SGFDrawingFont_FT(const std::string& path, int pixelSize);
  ~SGFDrawingFont_FT() override;
  // Nothing is added for a file FreeType cannot open.
  void addFace(const std::string& path, int pixelSize);
  // True when a face has the code point; currentFace then holds its glyph.
  // A code point no face has is looked up once through fontconfig, and a
  // face that has it is added. Otherwise the first face's missing-glyph box
  // is loaded and it is false.
  bool loadGlyph(int32_t code, FT_Int32 flags);
  SGFGlyphMetrics glyphMetrics(int32_t code, const char* sequence) override;
  SGFDrawingCanvas* newCanvas(int width, int height) override;

  std::vector<FT_Face> faces;
  FT_Face currentFace = nullptr;
  bool bold = false;  // fallback faces are asked for in bold too

 private:
  // Adds a face of another file that has the code point; false when there is none.
  bool addFallbackFace(int32_t code);

  bool holdsLibrary = false;
  int pixelSize = 0;
  std::vector<std::string> facePaths;  // beside faces
  std::set<int32_t> lookedUp;          // code points fontconfig was asked about
};
