// fuzz/desktop/stepped_font.h - SteppedFont, a GUI font of advances 0 to 12 pixels by code point that draws nothing, for the text fuzz targets.
#pragma once

#include "desktop/render/sg_font.h"
#include <cstdint>
#include <vector>

namespace fuzzfont {

// Draws nothing: only the advances matter here.
class BlankCanvas : public SGFDrawingCanvas {
 public:
  BlankCanvas(int w, int h) : raster(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  void drawGlyph(int, int, int32_t, const char*, bool) override {}
  void setFont(SGFDrawingFont*) override {}
  uint8_t* pixels() override { return raster.data(); }
  void finish() override {}
  bool hasOwnOutline() const override { return false; }
  bool isColourReady() const override { return false; }
  bool mustCopyPixels() const override { return false; }
  std::vector<uint8_t> raster;
};

// Advances of 0 to 12 pixels by code point, so some characters have no width at all.
class SteppedFont : public SGFDrawingFont {
 public:
  SteppedFont() {
    ascent = 8;
    descent = 2;
    height = 10;
  }
  SGFGlyphMetrics glyphMetrics(int32_t code, const char*) override {
    const int a = code >= 0 ? code % 13 : 7;
    return {a, 0, a};
  }
  SGFDrawingCanvas* newCanvas(int w, int h) override { return new BlankCanvas(w, h); }
};

inline SGFont* steppedFont() {
  static SGFont* font = SGFont::createFont(new SteppedFont, 10, 32, 126, 0, 1, false, "");
  return font;
}

}  // namespace fuzzfont
