// tests/model/mesh_sampling/bounding_box_volume_test.cpp - the grid that fills a box.
#include "model/mesh_sampling/bounding_box_volume.h"

#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <vector>

using namespace MeshBuilder;

// With x slowest, the index is 3 * x + y, so point 3 is (1, 0, 0). An axis of zero length still
// gives one layer, and a second initialize starts the same sampler afresh.
TEST(MeshSampling, BoundingBoxVolumeGrid) {
  BoundingBoxVolume box(1);
  box.initialize(Pt3D(0, 0, 0), Pt3D(1, 2, 0));
  std::vector<Pt3D> points = pointsOf(box);
  ASSERT_EQ(points.size(), 6u);  // 2 x 3 x 1, x slowest
  EXPECT_EQ(points[0], Pt3D(0, 0, 0));
  EXPECT_EQ(points[1], Pt3D(0, 1, 0));
  EXPECT_EQ(points[3], Pt3D(1, 0, 0));
  EXPECT_EQ(points[5], Pt3D(1, 2, 0));
  box.initialize(Pt3D(4, 4, 4), Pt3D(4, 4, 4));
  EXPECT_EQ(pointsOf(box).size(), 1u);
}
