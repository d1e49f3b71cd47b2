// desktop/render/gl/gl_canvas_drawing.h - GLCanvasDrawing, the GL back-end of the script canvas windows.
//
// Draws through the GLC target in the coordinates the host has set up (the
// GUI's pixels, or a 3D node's space). A colour with alpha turns blending on
// until a colour without alpha or resetState; the hosts turn it on before
// every drawing of their owner anyway. Text is measured with canvasFont and
// drawn with it when white, with canvasColourFont in any other colour
// (process_hooks.h), so the white font can keep an outline. GL thread only.
#pragma once

#include "canvas/canvas_drawing_impl.h"
#include "desktop/base/float_vectors.h"
#include <cstdint>

class SGFont;

class GLCanvasDrawing : public CanvasDrawing_Impl {
 public:
  static constexpr uint32_t WHITE = 0xffffff;

  explicit GLCanvasDrawing(CanvasDrawing* owner) : CanvasDrawing_Impl(owner) {}

  // The scissor box in the current surface's coordinates, and the scissor test on.
  void setClip(int32_t x, int32_t y, int32_t w, int32_t h) override;
  // A fan over (x, y) .. (x + w - 1, y + h - 1).
  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void fillRect(const CanvasPoint& position, const CanvasPoint& size) override {
    fillRect(position.x, position.y, size.x, size.y);
  }
  // The owner's whole area; nothing without an owner.
  void fillAll() override;
  // Components are clamped to 0..255.
  void setColor(int r, int g, int b) override;
  void setColor(int r, int g, int b, int a) override;
  void moveTo(int32_t x, int32_t y) override {
    penX = x;
    penY = y;
  }
  void lineTo(int32_t x, int32_t y) override;
  void moveTo(const CanvasPoint& p) override { moveTo(p.x, p.y); }
  void lineTo(const CanvasPoint& p) override { lineTo(p.x, p.y); }
  void line(const CanvasPoint& p1, const CanvasPoint& p2) override { line(p1.x, p1.y, p2.x, p2.y); }
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    moveTo(x1, y1);
    lineTo(x2, y2);
  }
  int textWidth(const char* text, int length) override;
  int textHeight() override;
  // The pen is the top of the line; the maximum width is not applied.
  void drawText(const char* text, int length, int maxWidth) override;
  // Forgets blending (the GL blend state stays as it is).
  void resetState() override { blendOn = false; }

  bool blendOn = false;
  int32_t penX = 0, penY = 0;
  uint32_t colour = 0;  // red × 65536 + green × 256 + blue

 protected:
  // The scissor box from a rectangle in the current surface's coordinates.
  static void clipToSurfaceRect(const Rectf& r);
};
