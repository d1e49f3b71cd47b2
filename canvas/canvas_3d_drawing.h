// canvas/canvas_3d_drawing.h - Canvas3DDrawing, a 2D canvas that draws 3D points, lines and curves through a projection.
#pragma once

#include "canvas/canvas_drawing.h"
#include "foundation/math/pt3d.h"

class Projection;

class Canvas3DDrawing : public virtual CanvasDrawing {
 public:
  // Borrowed; without one nothing is drawn.
  virtual void setProjection(Projection* p) { projection = p; }
  Projection* getProjection() const { return projection; }

  // Cubic Bezier from p0 to p3 with control points p1, p2, in ten steps.
  void drawBezier(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2, const Pt3D& p3);
  // A dot of the projected size of size at p.
  void drawPoint(const Pt3D& p, double size);

 protected:
  // Projects p; false when it has no place on the view.
  bool projectTo(const Pt3D& p, CanvasPoint& out) const;

  Projection* projection = nullptr;
};
