// desktop/windows/sgf_drawing_font_win.h - SGFDrawingFont_Win, a GDI font that measures the glyphs of an atlas.
#pragma once

#include "desktop/render/font/sgf_drawing.h"
#include "desktop/windows/platform/win32_gdi.h"

class SGFDrawingFont_Win : public SGFDrawingFont {
 public:
  // Takes the font and selects it into a measuring context of its own; ascent and descent from its metrics.
  explicit SGFDrawingFont_Win(win32::HFONT font);
  ~SGFDrawingFont_Win() override;
  SGFDrawingFont_Win(const SGFDrawingFont_Win&) = delete;
  SGFDrawingFont_Win& operator=(const SGFDrawingFont_Win&) = delete;

  // The extent of the one UTF-16 unit: codes above U+FFFF count as their low 16 bits, sequences as U+FFFD.
  SGFGlyphMetrics glyphMetrics(int32_t code, const char* sequence) override;
  // Black, with white text, ready for glyphs.
  SGFDrawingCanvas* newCanvas(int width, int height) override;

  win32::HFONT font;
  win32::HDC dc;  // measuring only
};

// The UTF-16 unit a glyph code is measured and drawn as.
char16_t glyphUnit(int32_t code);
