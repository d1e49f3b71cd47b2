// tests/canvas/canvas_3d_drawing_test.cpp - 3D points and curves drawn through a projection.
#include "canvas/canvas_3d_drawing.h"

#include <gtest/gtest.h>

#include "tests/canvas/recording_drawing.h"
#include "tests/canvas/top_view.h"

namespace {

using Calls = std::vector<std::string>;

// The recorder attaches itself to the canvas as its back-end, so each drawing call ends up as a
// string in out. The view is declared first and therefore destroyed last, after the canvas that
// was given its address.
struct Drawing3D {
  Drawing3D() { canvas.setProjection(&view); }
  TopView view;  // 1000 x 800, 10 pixels a unit, world origin at (500, 400)
  Canvas3DDrawing canvas;
  RecordingDrawing out{&canvas};
};

}  // namespace

TEST(Canvas3DDrawing, BezierOfAStraightSegmentRunsThroughTenStepsToItsEnd) {
  Drawing3D d;
  // The control points are evenly spaced, so x runs evenly from 500 to 800, 30 pixels a step. Step
  // 0 repeats the start point, and the exact end is added after the loop.
  d.canvas.drawBezier(Pt3D(0, 0, 0), Pt3D(10, 0, 0), Pt3D(20, 0, 0), Pt3D(30, 0, 0));
  Calls expected = {"moveToP 500 400"};
  for (int step = 0; step < 10; step++) expected.push_back("lineToP " + std::to_string(500 + 30 * step) + " 400");
  expected.push_back("lineToP 800 400");
  EXPECT_EQ(d.out.take(), expected);
}

TEST(Canvas3DDrawing, PointIsADotOfItsProjectedSize) {
  Drawing3D d;
  // The size 0.55 becomes 5.5 pixels and is cut to 5. World y points up, so 2 units give 400 - 20
  // = 380.
  d.canvas.drawPoint(Pt3D(1, 2, 0), 0.55);
  EXPECT_EQ(d.out.take(), (Calls{"dot 510 380 5 5"}));
}

TEST(Canvas3DDrawing, NothingIsDrawnWithoutAProjection) {
  Drawing3D d;
  d.canvas.setProjection(nullptr);
  d.canvas.drawPoint(Pt3D(1, 2, 0), 0.5);
  d.canvas.drawBezier(Pt3D(), Pt3D(), Pt3D(), Pt3D(1, 0, 0));
  // From here a projection is set again, but it refuses the points, which must also draw nothing.
  d.view.projects = false;
  d.canvas.setProjection(&d.view);
  d.canvas.drawPoint(Pt3D(1, 2, 0), 0.5);
  EXPECT_TRUE(d.out.take().empty());
}
