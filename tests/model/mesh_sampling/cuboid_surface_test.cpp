// tests/model/mesh_sampling/cuboid_surface_test.cpp - a cuboid surface gives every grid point once.
#include "model/mesh_sampling/cuboid_surface.h"

#include "model/geometry_utils.h"
#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <vector>

using namespace MeshBuilder;

TEST(MeshSampling, SmallCuboidSurfaceIsItsCorners) {
  Part p = solid(Part::SHAPE_CUBOID, Pt3D(0.5));
  CuboidSurface s(1);
  s.initialize(p);
  std::vector<Pt3D> points = pointsOf(s);
  ASSERT_EQ(points.size(), 8u);
  EXPECT_FALSE(hasDuplicates(points));
}

TEST(MeshSampling, CuboidSurfaceCoversEveryGridPointOnce) {
  // Scale 1 at density 1: a 3 x 3 x 3 lattice whose 26 outer points are the surface.
  Part p = solid(Part::SHAPE_CUBOID, Pt3D(1), Pt3D(5, 5, 5));
  CuboidSurface s(1);
  s.initialize(p);
  std::vector<Pt3D> points = pointsOf(s);
  EXPECT_EQ(points.size(), 26u);
  EXPECT_FALSE(hasDuplicates(points));
  for (const Pt3D& q : points) {
    EXPECT_TRUE(GeometryUtils::isPointInsidePart(q, p));
    EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(q, p));
  }
}
