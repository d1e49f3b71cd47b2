// desktop/windows/sgf_drawing_font_win.cpp - glyph extents and line metrics from GDI.
#include "desktop/windows/sgf_drawing_font_win.h"

#include "desktop/render/font/utf8_text.h"
#include "desktop/windows/sgf_drawing_canvas_win.h"

using namespace win32;

// Measures glyphs in a context kept for that purpose and prepares canvases for drawing them.
// Measuring and drawing both convert the code here, so the advance belongs to the unit that is
// drawn: 0x1F600 becomes 0xF600 in both.
char16_t glyphUnit(int32_t code) {
  return static_cast<char16_t>((code == CLUSTER_SEQUENCE ? REPLACEMENT_CHARACTER : code) & 0xFFFF);
}

SGFDrawingFont_Win::SGFDrawingFont_Win(HFONT f) : font(f), dc(CreateCompatibleDC(nullptr)) {
  SelectObject(dc, font);
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(dc, &metrics)) {
    ascent = metrics.tmAscent;
    descent = metrics.tmDescent;
    height = ascent + descent;
  }
}

SGFDrawingFont_Win::~SGFDrawingFont_Win() {
  // The context still has the font selected, so it is deleted before the font.
  DeleteDC(dc);
  DeleteObject(font);
}

SGFGlyphMetrics SGFDrawingFont_Win::glyphMetrics(int32_t code, const char*) {
  const char16_t unit = glyphUnit(code);
  SIZE extent{};
  GetTextExtentPoint32W(dc, &unit, 1, &extent);
  SGFGlyphMetrics m;
  m.advance = extent.cx;
  m.bearing = 0;
  m.extent = extent.cx;
  return m;
}

SGFDrawingCanvas* SGFDrawingFont_Win::newCanvas(int width, int height) {
  auto* canvas = new SGFDrawingCanvas_Win;
  // This creates the context, so alignment, colours and the black fill have to come after it.
  canvas->setSize(width, height);
  SetTextAlign(canvas->dc, TA_LEFT);
  SetBkColor(canvas->dc, RGB(0, 0, 0));
  SetTextColor(canvas->dc, RGB(255, 255, 255));
  RECT all{0, 0, width, height};
  FillRect(canvas->dc, &all, GetStockObject(BLACK_BRUSH));
  return canvas;
}
