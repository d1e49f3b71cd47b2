// tests/canvas/scripted_drawing.h - ScriptedDrawing, a canvas drawing that paints whatever a test gives it through its back-end.
#pragma once

#include "canvas/canvas_drawing.h"
#include <functional>

class ScriptedDrawing : public CanvasDrawing {
 public:
  void draw() override {
    if (paint) paint(*dynamic_cast<CanvasDrawing_Impl*>(impl));
  }
  std::function<void(CanvasDrawing_Impl&)> paint;
};
