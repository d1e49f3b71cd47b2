// fuzz/desktop/gui/stepped_font.h - SteppedFont, a GUI font of advances 0 to 12 pixels by code point that draws nothing, for the text fuzz targets.
#pragma once

#include "desktop/render/font/sg_font.h"
#include "desktop/render/font/raster_glyph_canvas.h"
#include <cstdint>

namespace fuzzfont {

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
  // Draws nothing: only the advances matter here.
  SGFDrawingCanvas* newCanvas(int w, int h) override { return new RasterGlyphCanvas(w, h); }
};

inline SGFont* steppedFont() {
  static SGFont* font = SGFont::createFont(new SteppedFont, 10, 32, 126, 0, 1, false, "");
  return font;
}

}  // namespace fuzzfont
