// desktop/render/sgf_drawing_font_ft.h - SGFDrawingFont_FT, FreeType faces tried in order at one pixel size, and SGFDrawingCanvas_FT, the grey RGBA raster it draws into.
#pragma once

#include "desktop/render/sgf_drawing.h"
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

class SGFDrawingCanvas_FT : public SGFDrawingCanvas {
 public:
  SGFDrawingCanvas_FT(int width, int height);
  void drawGlyph(int penX, int baselineY, int32_t code, const char* sequence, bool outline) override;
  void setFont(SGFDrawingFont* f) override { font = static_cast<SGFDrawingFont_FT*>(f); }
  uint8_t* pixels() override { return raster.data(); }
  void finish() override {}
  bool hasOwnOutline() const override { return true; }
  bool isColourReady() const override { return true; }
  bool mustCopyPixels() const override { return true; }
  // Blends 8-bit coverage in grey c with its top-left at (x, y), clipped to the raster.
  void composite(const FT_Bitmap& bitmap, int x, int y, uint8_t c);

  int width, height;
  std::vector<uint8_t> raster;
  SGFDrawingFont_FT* font = nullptr;
};
