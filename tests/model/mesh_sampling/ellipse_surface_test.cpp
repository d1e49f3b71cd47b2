// tests/model/mesh_sampling/ellipse_surface_test.cpp - an elliptic disc keeps both of its axes.
#include "model/mesh_sampling/ellipse_surface.h"

#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <vector>

using namespace MeshBuilder;

TEST(MeshSampling, EllipseSurfaceSamplesBothAxesOfTheDisc) {
  EllipseSurface s(2);
  // The scale holds the half length 3 and the semi-axes 1 and 0.5, so side 1 is the plane x = 3.
  Part cyl = solid(Part::SHAPE_CYLINDER, Pt3D(3, 1, 0.5));
  s.initialize(cyl, 1);
  std::vector<Pt3D> points = pointsOf(s);
  ASSERT_FALSE(points.empty());
  for (const Pt3D& p : points) {
    EXPECT_EQ(p.x, 3);
    EXPECT_LE(p.y * p.y + p.z * p.z / 0.25, 1 + 1e-12);
  }
  // Both axis ends and the centre must come exactly once, whereas Ellipse gives its axis ends
  // twice.
  for (Pt3D q : {Pt3D(3, 1, 0), Pt3D(3, -1, 0), Pt3D(3, 0, 0.5), Pt3D(3, 0, -0.5), Pt3D(3, 0, 0)})
    EXPECT_EQ(countNear(points, q), 1);
}
