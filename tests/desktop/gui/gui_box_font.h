// tests/desktop/gui/gui_box_font.h - a GUI font whose every character advances 10 pixels and draws as a solid box, for exact wrapping and ink checks.
#pragma once

#include "desktop/render/font/sg_font.h"
#include "desktop/render/font/raster_glyph_canvas.h"
#include <cstdint>

namespace guitest {

constexpr int kBoxAdvance = 10;     // every character, the space too
constexpr int kBoxLineHeight = 10;  // ascent 8 + descent 2, no atlas margin

// Not colour-ready: each glyph but the space lights its whole box but the last column.
class BoxGlyphCanvas : public RasterGlyphCanvas {
 public:
  using RasterGlyphCanvas::RasterGlyphCanvas;
  void drawGlyph(int penX, int baselineY, int32_t code, const char*, bool) override {
    if (code == ' ') return;
    for (int y = baselineY - 8; y < baselineY + 2; y++)
      for (int x = penX; x < penX + kBoxAdvance - 1; x++) set(x, y, 0, 3);
  }
};

class BoxGlyphFont : public SGFDrawingFont {
 public:
  BoxGlyphFont() {
    ascent = 8;
    descent = 2;
    height = kBoxLineHeight;
  }
  SGFGlyphMetrics glyphMetrics(int32_t, const char*) override { return {kBoxAdvance, 0, kBoxAdvance}; }
  SGFDrawingCanvas* newCanvas(int w, int h) override { return new BoxGlyphCanvas(w, h); }
};

// A new font the caller deletes with deleteFont.
inline SGFont* boxGuiFont() { return SGFont::createFont(new BoxGlyphFont, 10, 32, 126, 0, 1, false, ""); }

}  // namespace guitest
