// canvas/dyna_chart_2d.h - DynaChart2D, an x-y chart of the latest points of a sequence (the script class DynaChart2D).
#pragma once

#include "canvas/canvas_drawing.h"
#include "canvas/chart_ring_2d.h"
#include "foundation/value/destr_base.h"
#include "sim/camera/mouse_input.h"

class Param;

class DynaChart2D : public DestrBase, public CanvasDrawing, public MouseInput {
 public:
  // Keeps 50 points.
  DynaChart2D();
  ~DynaChart2D() override;

  // The points scaled to the bounds, the newest one crossed and labelled "x:y".
  void draw() override;
  // Adds the point and asks for a redraw.
  void addPoint(double x, double y);

  static Param& getStaticParam();

  ChartRing2D points;
};
