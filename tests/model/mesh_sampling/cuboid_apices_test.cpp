// tests/model/mesh_sampling/cuboid_apices_test.cpp - the order of the corners of a cuboid.
#include "model/mesh_sampling/cuboid_apices.h"

#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <vector>

using namespace MeshBuilder;

// The index reads as three bits, x = 4, y = 2 and z = 1, where a set bit means the positive side:
// index 2 is (10 - 1, 2, -3).
TEST(MeshSampling, CuboidApicesOrder) {
  CuboidApices a(1);
  a.initialize(solid(Part::SHAPE_CUBOID, Pt3D(1, 2, 3), Pt3D(10, 0, 0)));
  std::vector<Pt3D> points = pointsOf(a);
  ASSERT_EQ(points.size(), 8u);
  EXPECT_EQ(points[0], Pt3D(9, -2, -3));
  EXPECT_EQ(points[1], Pt3D(9, -2, 3));
  EXPECT_EQ(points[2], Pt3D(9, 2, -3));
  EXPECT_EQ(points[7], Pt3D(11, 2, 3));
}
