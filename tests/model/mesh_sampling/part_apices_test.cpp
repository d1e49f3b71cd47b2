// tests/model/mesh_sampling/part_apices_test.cpp - the characteristic points by Part shape.
#include "model/mesh_sampling/part_apices.h"

#include "model/mesh_sampling/cylinder_edges.h"
#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>

using namespace MeshBuilder;

TEST(MeshSampling, PartApicesByShape) {
  PartApices a(2);
  a.initialize(solid(Part::SHAPE_CUBOID, Pt3D(1)));
  // A cuboid gives its corners alone, so density 2 adds nothing.
  EXPECT_EQ(pointsOf(a).size(), 8u);
  Part cyl = solid(Part::SHAPE_CYLINDER, Pt3D(1));
  a.initialize(cyl);
  CylinderEdges edges(2);
  edges.initialize(cyl);
  // A cylinder has no corners and gives rim points instead; both samplers need the same density
  // for equal counts.
  EXPECT_EQ(pointsOf(a).size(), pointsOf(edges).size());
}
