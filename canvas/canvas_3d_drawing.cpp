// canvas/canvas_3d_drawing.cpp - Canvas3DDrawing, a 2D canvas that draws 3D points, lines and curves through a projection.
#include "canvas/canvas_3d_drawing.h"

#include "canvas/projection.h"

// On failure out is left untouched, so callers must test the result before using the point.
bool Canvas3DDrawing::projectTo(const Pt3D& p, CanvasPoint& out) const {
  int xy[2];
  if (!projection || !projection->project(p, xy)) return false;
  out.x = xy[0];
  out.y = xy[1];
  return true;
}

void Canvas3DDrawing::drawBezier(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2, const Pt3D& p3) {
  CanvasDrawing_Impl* out = drawingImpl();
  CanvasPoint at;
  if (!out || !projectTo(p0, at)) return;
  out->moveTo(at);
  // Covers t = 0 to 0.9; p3 is added after the loop, exactly and without rounding. A point that
  // cannot be projected is skipped, and the next line then joins its neighbours directly.
  for (int step = 0; step < 10; step++) {
    const double t = step / 10.0, u = 1 - t;
    const Pt3D b = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    if (projectTo(b, at)) out->lineTo(at);
  }
  if (projectTo(p3, at)) out->lineTo(at);
}

void Canvas3DDrawing::drawPoint(const Pt3D& p, double size) {
  CanvasDrawing_Impl* out = drawingImpl();
  CanvasPoint at;
  if (!out || !projectTo(p, at)) return;
  // projection is not null here, because projectTo() has already succeeded with it.
  const int s = int(projection->projectedSize(p, size));
  out->dot(at, s, s);
}
