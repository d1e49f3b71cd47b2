// viewer/widgets/canvas_slider_for_checkpoints.h - CanvasSliderForCheckpoints, a slider whose thumb shows three growing boxes (a body in phases).
#pragma once

#include "viewer/widgets/canvas_slider.h"

class CanvasSliderForCheckpoints : public CanvasSlider {
 public:
  // The plain thumb, then, unless in TRACK mode, three box outlines of growing size.
  void drawThumb(int x, int y, int w, int h) override;
};
