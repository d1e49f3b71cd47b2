// desktop/render/font/sgf_drawing_canvas_ft.h - SGFDrawingCanvas_FT, the grey RGBA raster FreeType glyphs are composited into: white glyphs, black outlines.
#pragma once

#include "desktop/render/font/sgf_drawing_font_ft.h"
#include <vector>

// The coverage 0..255 of one pixel of a grey or one-bit bitmap: grey bitmaps hold a byte per pixel,
// bitmap fonts give one bit per pixel; rows run upwards in memory when the pitch is negative.
unsigned coverageAt(const FT_Bitmap& bitmap, int row, int col);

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
  // Blends the coverage of a grey or one-bit bitmap in grey c with its top-left at (x, y), clipped to the raster.
  void composite(const FT_Bitmap& bitmap, int x, int y, uint8_t c);

  int width, height;
  std::vector<uint8_t> raster;
  SGFDrawingFont_FT* font = nullptr;
};
