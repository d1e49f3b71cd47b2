// canvas/dyna_chart.h - DynaChart, a scrolling chart of one value that scripts feed and show in a window (the script class DynaChart).
//
// The newest value is at the right edge, each pixel column to the left is
// scale values older. The ring keeps 20 values per column, enough for the
// largest scale. Dragging the scale label in the top-left corner changes the
// scale; a press elsewhere marks a sample, which stays marked while it is
// stored and visible.
#pragma once

#include "canvas/canvas_drawing.h"
#include "canvas/chart_ring.h"
#include "foundation/value/destr_base.h"
#include "sim/camera/mouse_input.h"

class Param;

class DynaChart : public DestrBase, public CanvasDrawing, public MouseInput {
 public:
  static constexpr int kMaxScale = 20;

  ~DynaChart() override;

  void draw() override;
  // Also sizes the ring to kMaxScale values per column.
  bool resize(int32_t w, int32_t h) override;
  SString hint(int x, int y) override;
  int32_t mouseDown(int x, int y, int32_t flags) override;
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;

  // Adds the value and asks for a redraw.
  void add(double v);
  bool onScaleLabel(int x, int y);

  // The class description; new charts are counted script objects.
  static Param& getStaticParam();

  bool showLabels = true;
  bool holding = false, scaling = false;
  int32_t holdSample = -1;  // the added count of the marked sample, -1: none
  int32_t scale = 1;        // values per pixel column, 1 .. kMaxScale
  int32_t scaleAtDragStart = 0, dragStartX = 0;
  ChartRing values;

 private:
  int valueY(float v, float top, double pixelsPerUnit) const;
  void drawHoldMarker(CanvasDrawing_Impl& c, float top, double pixelsPerUnit);
  SString scaleText() const;
};
