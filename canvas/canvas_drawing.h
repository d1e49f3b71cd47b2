// canvas/canvas_drawing.h - CanvasDrawing, the owner drawing of a 2D canvas window, and its link to a drawing back-end.
//
// A canvas window (a chart, a network diagram, a signal view) draws itself
// in draw() through its back-end, which a host supplies: the GL back-end
// inside the GUI or the 3D scene, or the viewer's own. The drawing and the
// back-end point at each other; whichever goes first clears the other's
// pointer, so neither outlives its link. This folder depends on no desktop
// library, so the viewer can share it.
#pragma once

#include <cstdint>

class SCanvas_Impl;

class CanvasDrawing {
 public:
  CanvasDrawing() = default;
  CanvasDrawing(const CanvasDrawing&) = delete;
  CanvasDrawing& operator=(const CanvasDrawing&) = delete;
  // Unlinks the back-end (it stays alive, without an owner).
  virtual ~CanvasDrawing();

  // Paints the whole drawing through the back-end; nothing here.
  virtual void draw() {}
  // Sizes below 1 become 1; answers true.
  virtual bool resize(int32_t w, int32_t h);
  virtual void hint() {}

  int32_t width = 1, height = 1;
  SCanvas_Impl* impl = nullptr;  // set and cleared by the back-end
};
