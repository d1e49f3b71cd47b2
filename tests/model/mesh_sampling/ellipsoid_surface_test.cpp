// tests/model/mesh_sampling/ellipsoid_surface_test.cpp - poles and coverage of an ellipsoid surface.
#include "model/mesh_sampling/ellipsoid_surface.h"

#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace MeshBuilder;

TEST(MeshSampling, EllipsoidSurfaceOfABallHasEachPoleOnce) {
  Part ball = solid(Part::SHAPE_ELLIPSOID, Pt3D(1));
  EllipsoidSurface s(5);
  s.initialize(ball);
  std::vector<Pt3D> points = pointsOf(s);
  // A pole is where mirrored points coincide, so a count of 1 shows that the copies are left out.
  for (Pt3D pole : {Pt3D(1, 0, 0), Pt3D(-1, 0, 0), Pt3D(0, 1, 0), Pt3D(0, -1, 0), Pt3D(0, 0, 1), Pt3D(0, 0, -1)})
    EXPECT_EQ(countNear(points, pole), 1) << pole.x << " " << pole.y << " " << pole.z;
  for (const Pt3D& q : points) EXPECT_LT(ellipsoidResidual(ball, q), 1e-6);
}

TEST(MeshSampling, EllipsoidSurfaceCoversATurnedEllipsoid) {
  Part p = solid(Part::SHAPE_ELLIPSOID, Pt3D(2, 1, 0.5), Pt3D(3, 0, 0), Pt3D(0.4, 0.5, 0.6));
  EllipsoidSurface s(8);
  s.initialize(p);
  std::vector<Pt3D> points = pointsOf(s);
  for (const Pt3D& q : points) EXPECT_LT(ellipsoidResidual(p, q), 1e-6);
  // No point of the surface is far from a sample.
  int far = 0;
  // Walks longitude t and latitude w over the true surface; w runs from -1.4 to 1.3 and so stops
  // short of the x-y plane's normal at both ends.
  for (double t = 0; t < 2 * M_PI; t += 0.3)
    for (double w = -1.4; w < 1.5; w += 0.3) {
      Pt3D local(2 * std::cos(w) * std::cos(t), std::cos(w) * std::sin(t), 0.5 * std::sin(w));
      // Rotate first, then move: the reverse of what ellipsoidResidual does.
      Pt3D q = p.o.transform(local) + p.p;
      double best = 1e9;
      for (const Pt3D& r : points) best = std::min(best, r.distanceTo(q));
      // Density 8 means a spacing near 0.125, so a gap of 0.2 leaves room for uneven steps but not
      // for a missing row.
      if (best > 0.2) far++;
    }
  EXPECT_EQ(far, 0);
}
