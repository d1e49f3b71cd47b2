// tests/model/mesh_sampling/ellipse_test.cpp - symmetry, step lengths and degenerate axes of an ellipse.
#include "model/mesh_sampling/ellipse.h"

#include "foundation/log/log.h"
#include "foundation/math/orient.h"
#include "model/geometry_utils.h"
#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace MeshBuilder;

TEST(MeshSampling, EllipseOfACircleIsSymmetricWithAxisEndsTwice) {
  Ellipse e(4);
  e.initialize(Pt3D(1, 2, 3), Orient::identity, 1, 1);
  std::vector<Pt3D> points = pointsOf(e);
  ASSERT_GT(points.size(), 8u);
  // Positions are mirrored into four sign pairs of (z, y), so the count is a multiple of four.
  EXPECT_EQ(points.size() % 4, 0u);
  for (const Pt3D& p : points) {
    Pt3D l = p - Pt3D(1, 2, 3);
    EXPECT_NEAR(l.x, 0, 1e-12);
    EXPECT_NEAR(std::hypot(l.y, l.z), 1, 1e-9);
    for (Pt3D mirror : {Pt3D(0, -l.y, l.z), Pt3D(0, l.y, -l.z), Pt3D(0, -l.y, -l.z)})
      EXPECT_GE(countNear(points, mirror + Pt3D(1, 2, 3)), 1);
  }
  // At an axis end one coordinate is 0 and flipping its sign changes nothing, so the four mirrored
  // points fall on two places, two on each.
  for (Pt3D end : {Pt3D(0, 1, 0), Pt3D(0, -1, 0), Pt3D(0, 0, 1), Pt3D(0, 0, -1)})
    EXPECT_EQ(countNear(points, end + Pt3D(1, 2, 3)), 2);
}

TEST(MeshSampling, EllipseStepsAreAboutEqual) {
  Ellipse e(10);
  e.initialize(Pt3D::zero, Orient::identity, 2, 0.5);
  std::vector<Pt3D> points = pointsOf(e);
  // The first quadrant (+,+) in order along the arc: consecutive points about one step apart.
  std::vector<Pt3D> quadrant;
  // The countNear filter drops the second copy of an axis end, which would otherwise make the
  // shortest step 0.
  for (const Pt3D& p : points)
    if (p.y >= 0 && p.z >= 0 && countNear(quadrant, p) == 0) quadrant.push_back(p);
  // Dividing by the semi-axes gives the parameter angle, which grows steadily from 0 to a quarter
  // turn along the arc.
  auto angle = [](const Pt3D& p) { return std::atan2(p.z / 0.5, p.y / 2); };
  std::sort(quadrant.begin(), quadrant.end(), [&](const Pt3D& a, const Pt3D& b) { return angle(a) < angle(b); });
  double arc = GeometryUtils::ellipsePerimeter(2, 0.5) / 4;
  double shortest = 1e9, longest = 0, total = 0;
  for (size_t i = 1; i < quadrant.size(); i++) {
    double d = quadrant[i].distanceTo(quadrant[i - 1]);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
    total += d;
  }
  // The chords add up to slightly less than the arc, hence the tolerance.
  EXPECT_NEAR(total, arc, 0.02);
  // Density 10 aims at steps of 0.1; the bounds allow half as much either way.
  EXPECT_GT(shortest, 0.05);
  EXPECT_LT(longest, 0.15);
  for (const Pt3D& p : points) EXPECT_NEAR(p.y * p.y / 4 + p.z * p.z / 0.25, 1, 1e-6);
}

TEST(MeshSampling, DegenerateEllipseLogsAndYieldsNothing) {
  LogCapture log;
  Ellipse e(1);
  // The y semi-axis is 0, which must be refused with a log entry, leaving the sampler empty.
  e.initialize(Pt3D::zero, Orient::identity, 0, 1);
  EXPECT_TRUE(pointsOf(e).empty());
  EXPECT_TRUE(log.has("MeshBuilder::Ellipse", "initialize", LOG_ERROR, "must be positive"));
}
