// desktop/render/font/raster_glyph_canvas.h - RasterGlyphCanvas, a plain RGBA glyph raster without ink of its own: not colour-ready, no outline of its own.
#pragma once

#include "desktop/render/font/sg_font.h"
#include <cstdint>
#include <vector>

// Draws nothing itself: fonts with ink (the tests' box fonts) override drawGlyph and light pixels with set;
// fonts that only need metrics (the script lab's) use it as it is.
class RasterGlyphCanvas : public SGFDrawingCanvas {
 public:
  RasterGlyphCanvas(int w, int h) : width(w), height(h), raster(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  void drawGlyph(int, int, int32_t, const char*, bool) override {}
  void setFont(SGFDrawingFont*) override {}
  uint8_t* pixels() override { return raster.data(); }
  void finish() override {}
  bool hasOwnOutline() const override { return false; }
  bool isColourReady() const override { return false; }
  bool mustCopyPixels() const override { return false; }

  // The channels from first to last of the pixel at (x, y) to 255; nothing outside the raster.
  void set(int x, int y, int first, int last) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    for (int c = first; c <= last; c++) raster[static_cast<size_t>((y * width + x) * 4 + c)] = 255;
  }

  int width, height;
  std::vector<uint8_t> raster;
};
