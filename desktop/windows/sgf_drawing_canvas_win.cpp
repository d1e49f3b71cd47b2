// desktop/windows/sgf_drawing_canvas_win.cpp - the DIB section, its memory context and ExtTextOutW.
#include "desktop/windows/sgf_drawing_canvas_win.h"

using namespace win32;

// Pairs a memory context with a 32-bit bitmap that glyphs are drawn into. setSize builds the pair,
// setFont selects the font into the context, and drawGlyph then writes through it. The pixel
// memory belongs to the bitmap, so a pointer from pixels() is invalid once the size changes.
SGFDrawingCanvas_Win::~SGFDrawingCanvas_Win() { release(); }

void SGFDrawingCanvas_Win::release() {
  // The context goes first so that the bitmap is no longer selected when it is deleted.
  if (dc) DeleteDC(dc);
  if (bitmap) DeleteObject(bitmap);
  dc = nullptr;
  bitmap = nullptr;
  bits = nullptr;
  info.reset();
}

void SGFDrawingCanvas_Win::drawGlyph(int x, int y, int32_t code, const char*, bool) {
  const char16_t unit = glyphUnit(code);
  ExtTextOutW(dc, x, y, 0, nullptr, &unit, 1, nullptr);
}

void SGFDrawingCanvas_Win::setFont(SGFDrawingFont* f) {
  font = static_cast<SGFDrawingFont_Win*>(f);
  // Before a size is set the font is only remembered; setSize calls back here once a context
  // exists.
  if (!dc || !font) return;
  SelectObject(dc, font->font);
  SetTextAlign(dc, TA_BASELINE);
}

bool SGFDrawingCanvas_Win::setSize(int w, int h) {
  if (w == width && h == height) return false;
  release();
  width = w;
  height = h;
  // The old bitmap is already gone here, so pixels() returns null until a usable size is set.
  if (w <= 0 || h <= 0) return true;
  info = std::make_unique<DibInfo>();
  info->header = BITMAPINFOHEADER{};
  info->header.biSize = sizeof(BITMAPINFOHEADER);
  info->header.biWidth = w;
  info->header.biHeight = -h;  // top-down
  info->header.biPlanes = 1;
  info->header.biBitCount = 32;
  info->header.biCompression = BI_RGB;
  info->header.biSizeImage = static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 4;
  info->masks[0] = 0xF800;
  info->masks[1] = 0x07E0;
  info->masks[2] = 0x001F;
  void* pixels = nullptr;
  bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.get()), DIB_RGB_COLORS, &pixels, nullptr, 0);
  bits = static_cast<uint8_t*>(pixels);
  dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bitmap);
  // A new context knows no font yet: the one set before still draws.
  setFont(font);
  return true;
}
