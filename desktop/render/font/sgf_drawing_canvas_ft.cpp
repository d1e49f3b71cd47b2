// desktop/render/font/sgf_drawing_canvas_ft.cpp - FreeType glyph bitmaps blended into the raster, clipped at its edges.
#include "desktop/render/font/sgf_drawing_canvas_ft.h"

#include "desktop/render/font/utf8_text.h"
#include <cstddef>

unsigned coverageAt(const FT_Bitmap& bitmap, int row, int col) {
  const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  const int line = bitmap.pitch < 0 ? static_cast<int>(bitmap.rows) - 1 - row : row;
  const unsigned char* bytes = bitmap.buffer + static_cast<std::ptrdiff_t>(line) * stride;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (bytes[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0;
  return bytes[col];
}

SGFDrawingCanvas_FT::SGFDrawingCanvas_FT(int w, int h)
    : width(w), height(h), raster(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

void SGFDrawingCanvas_FT::drawGlyph(int penX, int baselineY, int32_t code, const char*, bool outline) {
  if (!font) return;
  font->loadGlyph(code == CLUSTER_SEQUENCE ? REPLACEMENT_CHARACTER : code, FT_LOAD_RENDER);  // sequences as U+FFFD
  if (!font->currentFace) return;
  FT_GlyphSlot slot = font->currentFace->glyph;
  const int x = penX + slot->bitmap_left, y = baselineY - slot->bitmap_top;
  if (outline) {
    const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : around) composite(slot->bitmap, x + d[0], y + d[1], 0);
  }
  composite(slot->bitmap, x, y, 255);
}

void SGFDrawingCanvas_FT::composite(const FT_Bitmap& bitmap, int x, int y, uint8_t c) {
  // Colour and sub-pixel bitmaps are not grey coverage: drawn as nothing rather than misread.
  if (!bitmap.buffer || (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)) return;
  const int bw = static_cast<int>(bitmap.width), bh = static_cast<int>(bitmap.rows);
  for (int row = y < 0 ? -y : 0; row < bh && y + row < height; row++)
    for (int col = x < 0 ? -x : 0; col < bw && x + col < width; col++) {
      const unsigned u = coverageAt(bitmap, row, col);
      if (u == 0) continue;
      uint8_t* p = &raster[(static_cast<size_t>(y + row) * static_cast<size_t>(width) + static_cast<size_t>(x + col)) * 4];
      const unsigned a = p[3];
      if (a == 0 || u == 255) {
        p[0] = p[1] = p[2] = c;
        p[3] = a == 0 ? static_cast<uint8_t>(u) : 255;
      } else {
        const unsigned grey = (c * u + p[0] * a * (255 - u) / 255) / 255;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(grey);
        p[3] = static_cast<uint8_t>(u + a * (255 - u) / 255);
      }
    }
}
