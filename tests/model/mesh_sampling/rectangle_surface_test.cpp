// tests/model/mesh_sampling/rectangle_surface_test.cpp - the line-by-line grid of a parallelogram.
#include "model/mesh_sampling/rectangle_surface.h"

#include "foundation/math/orient.h"
#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <vector>

using namespace MeshBuilder;

TEST(MeshSampling, RectangleGridLineByLine) {
  RectangleSurface r(1);
  // A-B along z (edge 1), C-D the opposite edge; lines run from edge 1 to edge 2 (along y).
  r.initialize(Pt3D(0, 1, 1), Pt3D(0, 1, -1), Pt3D(0, -1, 1), Pt3D(0, -1, -1), false, false, false);
  std::vector<Pt3D> points = pointsOf(r);
  ASSERT_EQ(points.size(), 9u);  // 3 lines of 3
  EXPECT_EQ(points[0], Pt3D(0, 1, 1));
  EXPECT_EQ(points[1], Pt3D(0, 0, 1));
  EXPECT_EQ(points[3], Pt3D(0, 1, 0));
  EXPECT_EQ(points[8], Pt3D(0, -1, -1));
  r.initialize(Pt3D::zero, Orient::identity, 1, 1, true, true, false);
  EXPECT_EQ(pointsOf(r).size(), 1u);  // only the middle survives
}
