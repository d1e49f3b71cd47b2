// viewer/scene/gl_canvas_drawing2.h - GLCanvasDrawing2, the viewer's canvas back-end: immediate-mode GL and an 18-pixel bitmap font.
//
// Draws in the current GL context, in whatever projection the caller set
// (the overlays set one unit a pixel, y downwards). There is no clipping.
// The font is GLUT's Helvetica 18, so GLUT must be initialised; its display
// lists are built on first text and shared by every instance. Text is UTF-8:
// the font draws ASCII, and every other character (or a byte that starts
// none) is drawn as one replacement mark, a hollow box, so no text vanishes.
#pragma once

#include "canvas/canvas_drawing_impl.h"

class GLCanvasDrawing2 : public CanvasDrawing_Impl {
 public:
  // Draws for owner, whose size bounds fillAll; owner may be null.
  explicit GLCanvasDrawing2(CanvasDrawing* owner);

  void setClip(int32_t, int32_t, int32_t, int32_t) override {}
  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void fillRect(const CanvasPoint& position, const CanvasPoint& size) override;
  void fillAll() override;
  // Turns blending off when this back-end last turned it on.
  void setColor(int r, int g, int b) override;
  // Turns blending on when it is not on already.
  void setColor(int r, int g, int b, int a) override;
  void moveTo(int32_t x, int32_t y) override;
  void lineTo(int32_t x, int32_t y) override;
  void moveTo(const CanvasPoint& p) override { moveTo(p.x, p.y); }
  void lineTo(const CanvasPoint& p) override { lineTo(p.x, p.y); }
  void line(const CanvasPoint& a, const CanvasPoint& b) override { line(a.x, a.y, b.x, b.y); }
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  int textWidth(const char* text, int len) override;
  int textHeight() override { return LINE_HEIGHT; }
  void drawText(const char* text, int len, int maxWidth) override { drawTextWidth(text, len, maxWidth); }
  // Forgets whether blending is on, without touching GL (another drawer may have changed it).
  void resetState() override { blendOn = false; }

  // Builds the font's display lists unless built; call it before compiling a list that may hold text (lists do not nest).
  static void buildFont();
  // Draws glyphs from the current point while they fit maxWidth (-1: no limit); the width drawn.
  int drawTextWidth(const char* text, int len, int maxWidth);

  static constexpr int LINE_HEIGHT = 21;
  static constexpr int BASELINE = 17;  // from the text's top to the raster position

 private:
  bool blendOn = false;
  int32_t currentX = 0, currentY = 0;
};
