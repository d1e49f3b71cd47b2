// canvas/autosized_canvas_window.h - AutosizedCanvasWindow, a decorated window whose place and size follow its parent's size in percent.
#pragma once

#include "canvas/dcanvas_window.h"
#include <cstdint>

class AutosizedCanvasWindow : public DCanvasWindow {
 public:
  using DCanvasWindow::DCanvasWindow;

  // Place and size from the percentages of the parent's width and height.
  void parentResized() override;

  int32_t percentX = 0, percentY = 0, percentWidth = 100, percentHeight = 100;
};
