// tests/model/mesh_sampling/model_points_test.cpp - a Model surface drops covered points and keeps shared ones once.
#include "model/mesh_sampling/model_points.h"

#include "model/geometry_utils.h"
#include "model/mesh_sampling/cuboid_surface.h"
#include "model/model.h"
#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <vector>

using namespace MeshBuilder;

TEST(MeshSampling, ModelSurfaceDropsCoveredPointsAndKeepsSharedOnesOnce) {
  Model m;
  m.open();
  // The cubes are equal in size and one unit apart in x, so they overlap.
  for (double x : {0.0, 1.0}) {
    Part* p = m.addPart(new Part(Part::SHAPE_CUBOID));
    p->p = Pt3D(x, 0, 0);
  }
  ModelSurface s(2);
  s.initialize(m);
  std::vector<Pt3D> points = pointsOf(s);
  ASSERT_FALSE(points.empty());
  bool fromSecondOnly = false;
  for (const Pt3D& q : points) {
    // The strict test leaves out the boundary, so a point lying on a face of the other cube may
    // stay.
    EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(q, *m.getPart(0)));
    EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(q, *m.getPart(1)));
    if (q.x > 1.01) fromSecondOnly = true;
  }
  EXPECT_TRUE(fromSecondOnly);
  // Where faces of both cubes share a plane, both could supply the same point.
  EXPECT_FALSE(hasDuplicates(points));

  // Two identical Parts: every point comes from Part 0 alone.
  m.getPart(1)->p = Pt3D::zero;
  // Neither cube now has points strictly inside the other, so the halved count rests on dropping
  // shared points.
  s.initialize(m);
  CuboidSurface one(2);
  one.initialize(*m.getPart(0));
  EXPECT_EQ(pointsOf(s).size(), pointsOf(one).size());
}
