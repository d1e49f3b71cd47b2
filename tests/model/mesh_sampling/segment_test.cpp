// tests/model/mesh_sampling/segment_test.cpp - point counts and skipped ends of a segment.
#include "model/mesh_sampling/segment.h"

#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <vector>

using namespace MeshBuilder;

TEST(MeshSampling, SegmentCountsAndSkips) {
  struct Case {
    bool skipFirst, skipLast, forceOdd;
    std::vector<double> xs;
  };
  // Length 1 at density 3 takes 3 steps and so 4 points. forceOdd raises that to 5, which puts a
  // point at 0.5 and shrinks the step to 0.25. The skip flags drop ends without moving the other
  // points.
  const Case cases[] = {
      {false, false, false, {0, 1.0 / 3, 2.0 / 3, 1}},
      {false, false, true, {0, 0.25, 0.5, 0.75, 1}},
      {true, true, false, {1.0 / 3, 2.0 / 3}},
      {true, true, true, {0.25, 0.5, 0.75}},
      {true, false, false, {1.0 / 3, 2.0 / 3, 1}},
  };
  Segment s(3);
  for (const Case& c : cases) {
    s.initialize(Pt3D(0, 0, 0), Pt3D(1, 0, 0), c.skipFirst, c.skipLast, c.forceOdd);
    std::vector<Pt3D> points = pointsOf(s);
    ASSERT_EQ(points.size(), c.xs.size());
    for (size_t i = 0; i < points.size(); i++) EXPECT_NEAR(points[i].x, c.xs[i], 1e-12) << i;
  }
  // Equal ends give a length of 0, which must yield the point once.
  s.initialize(Pt3D(2, 3, 4), Pt3D(2, 3, 4));
  std::vector<Pt3D> once = pointsOf(s);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0], Pt3D(2, 3, 4));
}
