// canvas/canvas_drawing_impl.h - CanvasDrawing_Impl, the 2D drawing operations a canvas back-end offers to the canvas windows.
//
// Coordinates are whole pixels of the drawing, the origin in its top-left
// corner, y downwards; colour components are 0..255. Every operation does
// nothing here, so a back-end overrides only what it can do and callers need
// not test for the rest.
#pragma once

#include "canvas/scanvas_impl.h"
#include <cstdint>

struct CanvasPoint {
  int32_t x = 0, y = 0;
};

class CanvasDrawing_Impl : public SCanvas_Impl {
 public:
  explicit CanvasDrawing_Impl(CanvasDrawing* owner) : SCanvas_Impl(owner) {}

  CanvasDrawing_Impl* asCanvasDrawing() override { return this; }

  virtual void setClip(int32_t, int32_t, int32_t, int32_t) {}
  // Columns x .. x + w - 1, rows y .. y + h - 1, in the current colour.
  virtual void fillRect(int32_t, int32_t, int32_t, int32_t) {}
  virtual void fillRect(const CanvasPoint&, const CanvasPoint&) {}  // position, size
  // The owner's whole surface.
  virtual void fillAll() {}
  virtual void setColor(int, int, int) {}
  virtual void setColor(int, int, int, int) {}  // drawn blended
  virtual void setLineWidth(double) {}          // pixels; 1.0 for ordinary lines
  virtual void setLineStyle(int) {}             // 0 solid, 2 the broken frame line
  virtual void moveTo(int32_t, int32_t) {}
  // From the current point, which then moves to the end.
  virtual void lineTo(int32_t, int32_t) {}
  virtual void moveTo(const CanvasPoint&) {}
  virtual void lineTo(const CanvasPoint&) {}
  virtual void line(const CanvasPoint&, const CanvasPoint&) {}
  virtual void line(int32_t, int32_t, int32_t, int32_t) {}
  // Of the first length bytes; -1: up to the terminating zero.
  virtual int textWidth(const char*, int) { return 0; }
  virtual int textHeight() { return 10; }
  // The current point is the text's top-left corner; maximum width -1: no limit.
  virtual void drawText(const char*, int, int) {}  // text, length, maximum width
  virtual void dot(const CanvasPoint&, int, int) {}  // centre, width, height
  // Forgets cached drawing state (whether blending is on, say).
  virtual void resetState() {}
  // Adds the offset of this surface's origin within the outermost back-end.
  virtual void getOrigin(CanvasPoint&) {}
};
