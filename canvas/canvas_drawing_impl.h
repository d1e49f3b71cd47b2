// canvas/canvas_drawing_impl.h - CanvasDrawing_Impl, the 2D drawing operations a canvas back-end offers to the canvas windows.
//
// Coordinates are whole pixels of the drawing, the origin in its top-left
// corner; colour components are 0..255. Every operation does nothing here.
#pragma once

#include "canvas/scanvas_impl.h"
#include <cstdint>

struct CanvasPoint {
  int32_t x = 0, y = 0;
};

class CanvasDrawing_Impl : public SCanvas_Impl {
 public:
  explicit CanvasDrawing_Impl(CanvasDrawing* owner) : SCanvas_Impl(owner) {}

  virtual void setClip(int32_t, int32_t, int32_t, int32_t) {}
  virtual void fillRect(int32_t, int32_t, int32_t, int32_t) {}
  virtual void fillRect(const CanvasPoint&, const CanvasPoint&) {}  // position, size
  virtual void fillAll() {}
  virtual void setColor(int, int, int) {}
  virtual void setColor(int, int, int, int) {}
  virtual void moveTo(int32_t, int32_t) {}
  virtual void lineTo(int32_t, int32_t) {}
  virtual void moveTo(const CanvasPoint&) {}
  virtual void lineTo(const CanvasPoint&) {}
  virtual void line(const CanvasPoint&, const CanvasPoint&) {}
  virtual void line(int32_t, int32_t, int32_t, int32_t) {}
  virtual int textWidth(const char*, int) { return 0; }
  virtual int textHeight() { return 0; }
  virtual void drawText(const char*, int, int) {}  // text, length, maximum width
  virtual void dot(int32_t, int32_t) {}
  virtual void endDrawing() {}
  virtual CanvasPoint getOrigin() { return {}; }
};
