// desktop/windows/sgf_drawing_canvas_win.h - SGFDrawingCanvas_Win, a GDI DIB section the glyphs of an atlas are drawn into.
//
// Pixels are 32 bits, rows top-down, bytes blue, green, red, unused; the
// atlas code copies them out and turns the white text into alpha itself.
#pragma once

#include "desktop/windows/sgf_drawing_font_win.h"
#include <memory>

class SGFDrawingCanvas_Win : public SGFDrawingCanvas {
 public:
  SGFDrawingCanvas_Win() = default;
  ~SGFDrawingCanvas_Win() override;
  SGFDrawingCanvas_Win(const SGFDrawingCanvas_Win&) = delete;
  SGFDrawingCanvas_Win& operator=(const SGFDrawingCanvas_Win&) = delete;

  // (x, y) is the baseline origin; outlines are the atlas code's.
  void drawGlyph(int x, int y, int32_t code, const char* sequence, bool outline) override;
  // Not owned.
  void setFont(SGFDrawingFont* font) override;
  uint8_t* pixels() override { return bits; }
  void finish() override {}
  bool hasOwnOutline() const override { return false; }
  bool isColourReady() const override { return false; }
  bool mustCopyPixels() const override { return true; }
  // False (pixels kept) for the current size. Otherwise a new black bitmap,
  // none for a 0 side; true.
  bool setSize(int w, int h);

  // The header and the three colour masks the bitmap was made from.
  struct DibInfo {
    win32::BITMAPINFOHEADER header;
    uint32_t masks[3];
  };

  int width = 0, height = 0;
  std::unique_ptr<DibInfo> info;
  uint8_t* bits = nullptr;  // owned by the bitmap
  win32::HDC dc = nullptr;
  win32::HBITMAP bitmap = nullptr;
  SGFDrawingFont_Win* font = nullptr;

 private:
  void release();
};
