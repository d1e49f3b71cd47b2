// tests/genetics/part_distance_test.cpp - tests of how far apart two solid Parts' centres are when they just touch.
#include "genetics/part_distance.h"

#include "foundation/log/log.h"
#include "model/part.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Checks estimatePartDistance, which searches for the centre distance at which two solids just
// touch along the line joining their centres, and samplePartSurface, which supplies surface
// points. The estimate moves both parts to the origin, so this helper takes them by value and
// leaves the caller's parts alone. Most expected values are sums of half-sizes, compared within
// the search precision of 0.05.
double distanceOf(Part a, Part b) { return estimatePartDistance(a, b, 0.05, 10); }

}  // namespace

TEST(PartDistance, TouchingDistances) {
  struct Case {
    int shapeA;
    Pt3D scaleA, posA, rotA;
    int shapeB;
    Pt3D scaleB, posB;
    double expected, tolerance;
    const char* note;
  };
  // Scales are half-sizes: the cuboid and the cylinder's radius give 1 + 0.5 = 1.5. The turned
  // cylinder points its half-length of 2 at the ball, giving 2 + 1 = 3. The starting positions set
  // the direction, not the result.
  const Case cases[] = {
      {Part::SHAPE_ELLIPSOID, Pt3D(1), Pt3D(5, 0, 0), Pt3D::zero, Part::SHAPE_ELLIPSOID, Pt3D(1), Pt3D::zero, 2, 0.05,
       "unit spheres along x"},
      {Part::SHAPE_ELLIPSOID, Pt3D(1), Pt3D(1, 2, -3), Pt3D::zero, Part::SHAPE_ELLIPSOID, Pt3D(1), Pt3D::zero, 2, 0.05,
       "unit spheres along a slanted line"},
      {Part::SHAPE_CUBOID, Pt3D(1), Pt3D(3, 0, 0), Pt3D::zero, Part::SHAPE_CUBOID, Pt3D(1), Pt3D::zero, 2, 0.05,
       "unit cuboids along x"},
      {Part::SHAPE_CUBOID, Pt3D(1), Pt3D(0, 0, -3), Pt3D::zero, Part::SHAPE_CYLINDER, Pt3D(2, 0.5, 0.5), Pt3D::zero,
       1.5, 0.05, "cuboid below a cylinder"},
      {Part::SHAPE_CYLINDER, Pt3D(2, 0.5, 0.5), Pt3D(0, 4, 0), Pt3D(0, 0, M_PI / 2), Part::SHAPE_ELLIPSOID, Pt3D(1),
       Pt3D::zero, 3, 0.05, "cylinder standing on its base above a ball"},
  };
  for (const Case& c : cases) {
    double d = distanceOf(solid(c.shapeA, c.scaleA, c.posA, c.rotA), solid(c.shapeB, c.scaleB, c.posB));
    EXPECT_NEAR(d, c.expected, c.tolerance) << c.note;
  }
}

TEST(PartDistance, CornerContactIsEstimatedShort) {
  // Along the diagonal the corners meet at twice the square root of 3, about 3.46. The estimate is
  // expected to fall more than 0.1 below that.
  double d = distanceOf(solid(Part::SHAPE_CUBOID, Pt3D(1), Pt3D(2, 2, 2)), solid(Part::SHAPE_CUBOID, Pt3D(1), Pt3D::zero));
  EXPECT_LT(d, std::sqrt(12.0) - 0.1);
}

TEST(PartDistance, PartsEndAtTheOriginAndCoincidingOnesSeparateAlongX) {
  // Equal positions give no direction between the centres, so the x axis is used, where the
  // half-lengths add up to 1 + 1 = 2.
  Part a = solid(Part::SHAPE_CUBOID, Pt3D(1, 0.2, 0.2), Pt3D(7, 7, 7));
  Part b = solid(Part::SHAPE_CUBOID, Pt3D(1, 0.2, 0.2), Pt3D(7, 7, 7));
  LogCapture log;
  double d = estimatePartDistance(a, b, 0.05, 10);
  EXPECT_NEAR(d, 2, 0.05);  // along x, the long axes meet end to end
  EXPECT_EQ(a.p, Pt3D::zero);
  EXPECT_EQ(b.p, Pt3D::zero);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST(PartDistance, NarrowStartIntervalIsAnsweredWithoutSearching) {
  // lo = 0.2, hi = cbrt(3) * 0.2 = 0.288: already within a precision of 0.1.
  Part a = solid(Part::SHAPE_ELLIPSOID, Pt3D(0.1), Pt3D(1, 0, 0));
  Part b = solid(Part::SHAPE_ELLIPSOID, Pt3D(0.1), Pt3D::zero);
  // The answer is the middle of the untouched start interval, about 0.244.
  EXPECT_DOUBLE_EQ(estimatePartDistance(a, b, 0.1, 10), (0.2 + 1.4422495703074083 * 0.2) / 2);
}

TEST(PartDistance, UnsupportedShapeGivesTheLowEndAndLogs) {
  LogCapture log;
  Part a(Part::SHAPE_BALL_AND_STICK);
  a.p = Pt3D(3, 0, 0);
  Part b = solid(Part::SHAPE_CUBOID, Pt3D(1), Pt3D::zero);
  double d = estimatePartDistance(a, b, 0.05, 10);
  EXPECT_NEAR(d, 2, 0.05);  // lo = 1 + 1: no sample ever hits
  // The result is the middle of the last interval, so it stays slightly above the low end.
  EXPECT_GT(d, 2);
  EXPECT_TRUE(log.has("MeshBuilder::PartSurface", "initialize", LOG_WARN, "Part shape=0 not supported"));
}

TEST(PartDistance, NonPositivePrecisionStillEnds) {
  LogCapture log;
  Part a = solid(Part::SHAPE_ELLIPSOID, Pt3D(1), Pt3D(2, 0, 0));
  Part b = solid(Part::SHAPE_ELLIPSOID, Pt3D(1), Pt3D::zero);
  // Halving an interval cannot bring its width below 0, so the bad precision is logged and the
  // search still has to end with a usable estimate.
  EXPECT_NEAR(estimatePartDistance(a, b, 0, 10), 2, 0.05);
  EXPECT_TRUE(log.has("PartDistance", "estimatePartDistance", LOG_ERROR, "Precision 0 is not positive"));
}

TEST(PartDistance, SurfaceSamples) {
  SListTempl<Pt3D> out;
  // A leftover point that shows whether the list is cleared before sampling.
  out.push(Pt3D(9, 9, 9));
  samplePartSurface(out, solid(Part::SHAPE_CUBOID, Pt3D(0.5), Pt3D(1, 0, 0)), 0.5);
  EXPECT_EQ(out.size(), 8);  // density 0.5 / 0.5: the corners, the old content gone
  // The centre at x = 1 minus the half-size 0.5 gives the first corner.
  EXPECT_EQ(out[0], Pt3D(0.5, -0.5, -0.5));

  LogCapture log;
  // A part of zero size has no extent to derive a density from: the list, which still held eight
  // points, ends up empty and an error is logged.
  samplePartSurface(out, solid(Part::SHAPE_CUBOID, Pt3D(0), Pt3D::zero), 10);
  EXPECT_EQ(out.size(), 0);
  EXPECT_TRUE(log.has("PartDistance", "samplePartSurface", LOG_ERROR, "no positive component"));
}
