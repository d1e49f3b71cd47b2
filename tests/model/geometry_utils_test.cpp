// tests/model/geometry_utils_test.cpp - tests of GeometryUtils, geometry of solid Parts, Models and point lists.
#include "model/geometry_utils.h"

#include "foundation/log/log.h"
#include "model/model.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Two solid Parts of the same shape and scale, added to an open Model.
void addTwin(Model& m, int shape, const Pt3D& scale, const Pt3D& position) {
  // Each call adds one Part, so a pair takes two calls. Scale and position are written through the
  // pointer that addPart returns, after the Part has joined the Model.
  Part* p = m.addPart(new Part(shape));
  p->scale = scale;
  p->p = position;
}

}  // namespace

TEST(GeometryUtils, SurfacePointsAreInsideClosedAndOutsideOpen) {
  struct Case {
    int shape;
    Pt3D scale, point;
    bool closed, open;
    const char* note;
  };
  // Scales are half extents, so an ellipsoid of scale 2 has its pole at x = 2. A cylinder runs
  // along x, with y and z as its radii: (0, 0.8, 0.8) gives 0.64 + 0.64 = 1.28, above 1, so it is
  // outside though each coordinate is below the radius. Surface points are inside for the closed
  // test and outside for the open one.
  const Case cases[] = {
      {Part::SHAPE_ELLIPSOID, Pt3D(2, 1, 1), Pt3D(2, 0, 0), true, false, "ellipsoid pole"},
      {Part::SHAPE_ELLIPSOID, Pt3D(2, 1, 1), Pt3D(1, 0.5, 0), true, true, "ellipsoid inside"},
      {Part::SHAPE_ELLIPSOID, Pt3D(2, 1, 1), Pt3D(0, 1.01, 0), false, false, "ellipsoid outside"},
      {Part::SHAPE_CUBOID, Pt3D(1, 2, 3), Pt3D(1, 0, 0), true, false, "cuboid face"},
      {Part::SHAPE_CUBOID, Pt3D(1, 2, 3), Pt3D(1, 2, 3), true, false, "cuboid corner"},
      {Part::SHAPE_CUBOID, Pt3D(1, 2, 3), Pt3D(0.9, 1.9, -2.9), true, true, "cuboid inside"},
      {Part::SHAPE_CUBOID, Pt3D(1, 2, 3), Pt3D(0, 2.1, 0), false, false, "cuboid outside"},
      {Part::SHAPE_CYLINDER, Pt3D(3, 1, 1), Pt3D(0, 1, 0), true, false, "cylinder wall"},
      {Part::SHAPE_CYLINDER, Pt3D(3, 1, 1), Pt3D(3, 0, 0), true, false, "cylinder base"},
      {Part::SHAPE_CYLINDER, Pt3D(3, 1, 1), Pt3D(2.9, 0, 0.5), true, true, "cylinder inside"},
      {Part::SHAPE_CYLINDER, Pt3D(3, 1, 1), Pt3D(0, 0.8, 0.8), false, false, "cylinder beyond the circle"},
  };
  for (const Case& c : cases) {
    Part p = solid(c.shape, c.scale);
    EXPECT_EQ(GeometryUtils::isPointInsidePart(c.point, p), c.closed) << c.note;
    EXPECT_EQ(GeometryUtils::isPointStrictlyInsidePart(c.point, p), c.open) << c.note;
  }
}

TEST(GeometryUtils, InsideTestUsesThePartsPositionAndOrientation) {
  // A long cuboid along x, turned 90 degrees about z so it lies along y, moved to (10, 0, 0).
  Part p = solid(Part::SHAPE_CUBOID, Pt3D(3, 0.5, 0.5), Pt3D(10, 0, 0), Pt3D(0, 0, M_PI / 2));
  // Relative to the centre this is 2.9 along y, the turned long axis, and so within 3. The next
  // point lies 2.9 along x, where the half width is now 0.5, and the last one would pass only if
  // the position were ignored.
  EXPECT_TRUE(GeometryUtils::isPointInsidePart(Pt3D(10, 2.9, 0), p));
  EXPECT_FALSE(GeometryUtils::isPointInsidePart(Pt3D(12.9, 0, 0), p));
  EXPECT_FALSE(GeometryUtils::isPointInsidePart(Pt3D(0, 2.9, 0), p));
}

TEST(GeometryUtils, BallAndStickPartContainsNothingAndLogsEachTest) {
  LogCapture log;
  Part p(Part::SHAPE_BALL_AND_STICK);
  EXPECT_FALSE(GeometryUtils::isPointInsidePart(Pt3D::zero, p));
  EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(Pt3D::zero, p));
  // One entry for each call: neither test stays silent or logs twice.
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_TRUE(log.has("GeometryUtils", "isPointInsidePart", LOG_ERROR, "Part shape=0 not supported"));
  EXPECT_TRUE(log.has("GeometryUtils", "isPointStrictlyInsidePart", LOG_ERROR, "Part shape=0 not supported"));
}

TEST(GeometryUtils, ZeroScaleIsNoDivisionByZero) {
  // Dividing z by its scale would give 0/0 for points in the plane of the disc. Those points count
  // as inside, and any height off the plane as outside.
  Part flat = solid(Part::SHAPE_ELLIPSOID, Pt3D(1, 1, 0));
  EXPECT_TRUE(GeometryUtils::isPointInsidePart(Pt3D(0.5, 0, 0), flat));
  EXPECT_FALSE(GeometryUtils::isPointInsidePart(Pt3D(0.5, 0, 0.01), flat));
}

TEST(GeometryUtils, SharedSurfaceStaysWithTheLowerIndexedPart) {
  Model m;
  m.open();
  addTwin(m, Part::SHAPE_CUBOID, Pt3D(1), Pt3D::zero);
  addTwin(m, Part::SHAPE_CUBOID, Pt3D(1), Pt3D::zero);
  Pt3D onSurface(1, 0, 0), inside(0.5, 0, 0);
  // A lower-indexed Part covers its surface as well, a higher-indexed one only its interior. So of
  // two coinciding Parts exactly one keeps a shared surface point, and it is neither lost nor
  // sampled twice. Points strictly inside are covered whatever the order.
  EXPECT_TRUE(GeometryUtils::isPointCoveredByOtherParts(onSurface, m, 1));
  EXPECT_FALSE(GeometryUtils::isPointCoveredByOtherParts(onSurface, m, 0));
  EXPECT_TRUE(GeometryUtils::isPointCoveredByOtherParts(inside, m, 0));
  EXPECT_TRUE(GeometryUtils::isPointInsideAnyPart(onSurface, m));
  EXPECT_FALSE(GeometryUtils::isPointInsideAnyPart(Pt3D(1.5, 0, 0), m));
  Model empty;
  EXPECT_FALSE(GeometryUtils::isPointInsideAnyPart(Pt3D::zero, empty));
}

TEST(GeometryUtils, Volumes) {
  EXPECT_DOUBLE_EQ(GeometryUtils::calculateSolidVolume(solid(Part::SHAPE_CUBOID, Pt3D(1))), 8);
  EXPECT_NEAR(GeometryUtils::calculateSolidVolume(solid(Part::SHAPE_ELLIPSOID, Pt3D(1))), 4.18879, 1e-5);
  EXPECT_NEAR(GeometryUtils::calculateSolidVolume(solid(Part::SHAPE_CYLINDER, Pt3D(1))), 6.28318, 1e-5);
  // The sides are twice the scale: 2 * 4 * 6 = 48. By the same rule the unit cylinder has height 2
  // and volume 2 * pi.
  EXPECT_DOUBLE_EQ(GeometryUtils::calculateSolidVolume(solid(Part::SHAPE_CUBOID, Pt3D(1, 2, 3))), 48);

  LogCapture log;
  // -1 cannot be a real volume, so callers can use it to detect an unsupported shape.
  EXPECT_EQ(GeometryUtils::calculateSolidVolume(Part(Part::SHAPE_BALL_AND_STICK)), -1);
  EXPECT_TRUE(log.has("GeometryUtils", "calculateSolidVolume", LOG_ERROR, "Unsupported part shape"));
}

TEST(GeometryUtils, ScaleValidity) {
  struct Case {
    int shape;
    Pt3D scale;
    bool circular, valid;
    const char* note;
  };
  // Three rules apply: the limits on each component, the limits on volume, and equal radii when a
  // circle is asked for. For a circle an ellipsoid needs all three components equal, a cylinder
  // only y and z. The cuboid rows for component limits keep the volume in range, 8 * 5.01 * 0.6 *
  // 0.6 = 14.4 and 8 * 0.04 * 2 * 2 = 1.28, so only the component can fail them.
  const Case cases[] = {
      {Part::SHAPE_ELLIPSOID, Pt3D(1, 1, 1), true, true, "ball"},
      {Part::SHAPE_ELLIPSOID, Pt3D(1, 1, 2), true, false, "not a ball"},
      {Part::SHAPE_ELLIPSOID, Pt3D(1, 1, 2), false, true, "no circle needed"},
      {Part::SHAPE_CYLINDER, Pt3D(2, 1, 1), true, true, "round cylinder"},
      {Part::SHAPE_CYLINDER, Pt3D(1, 1, 2), true, false, "elliptic cylinder"},
      {Part::SHAPE_CUBOID, Pt3D(1, 0.8, 0.9), true, true, "cuboids need no circle"},
      {Part::SHAPE_CUBOID, Pt3D(5.01, 0.6, 0.6), false, false, "component above 5"},
      {Part::SHAPE_CUBOID, Pt3D(0.04, 2, 2), false, false, "component below 0.05"},
      {Part::SHAPE_ELLIPSOID, Pt3D(5.01, 0.5, 0.5), false, false, "component above 5, volume fine"},
      {Part::SHAPE_ELLIPSOID, Pt3D(0.04, 2, 2), false, false, "component below 0.05, volume fine"},
      {Part::SHAPE_CUBOID, Pt3D(2, 2, 2), false, false, "volume 64 above 20.94395"},
      {Part::SHAPE_ELLIPSOID, Pt3D(0.5, 0.5, 0.5), false, false, "volume 0.52 below 0.83776"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GeometryUtils::isSolidPartScaleValid(c.shape, c.scale, c.circular), c.valid) << c.note;
}

TEST(GeometryUtils, SurfaceFormulas) {
  EXPECT_NEAR(GeometryUtils::ellipsoidArea(1, 1, 1), 4 * M_PI, 1e-9);
  // Pins the value of the approximation. The tolerance is tighter than its error, so a more exact
  // formula would fail here.
  EXPECT_NEAR(GeometryUtils::ellipsoidArea(Pt3D(2, 1, 0.5)), 15.8916, 1e-4);  // true area 15.87
  EXPECT_NEAR(GeometryUtils::ellipsePerimeter(1, 1), 2 * M_PI, 1e-9);
  // This is pi * (9 - sqrt(35)), slightly below the true perimeter. For a circle the approximation
  // is exact.
  EXPECT_NEAR(GeometryUtils::ellipsePerimeter(2, 1), 9.688421, 1e-6);
}

TEST(GeometryUtils, BoundingBoxes) {
  // The quarter turn about z swaps the x and y extents: half extent 1 around x = 5 gives 4 to 6,
  // and half extent 2 gives y from -2 to 2.
  Part turned = solid(Part::SHAPE_ELLIPSOID, Pt3D(2, 1, 1), Pt3D(5, 0, 0), Pt3D(0, 0, M_PI / 2));
  Pt3D min, max;
  GeometryUtils::partBoundingBox(turned, min, max);
  EXPECT_NEAR(min.x, 4, 1e-9);
  EXPECT_NEAR(max.x, 6, 1e-9);
  EXPECT_NEAR(min.y, -2, 1e-9);
  EXPECT_NEAR(max.y, 2, 1e-9);

  Model m;
  // min and max still hold the previous box, so the zeros prove that a Model without Parts
  // overwrites them.
  GeometryUtils::modelBoundingBox(m, min, max);
  EXPECT_EQ(min, Pt3D::zero);
  EXPECT_EQ(max, Pt3D::zero);
  m.open();
  addTwin(m, Part::SHAPE_CUBOID, Pt3D(1), Pt3D(3, 3, 3));
  addTwin(m, Part::SHAPE_CUBOID, Pt3D(0.5), Pt3D(-3, 0, 0));
  GeometryUtils::modelBoundingBox(m, min, max);
  // Each component is taken on its own: the small cuboid gives all of the minimum, -3 - 0.5 = -3.5
  // in x, and the large one all of the maximum, 3 + 1 = 4.
  EXPECT_EQ(min, Pt3D(-3.5, -0.5, -0.5));
  EXPECT_EQ(max, Pt3D(4, 4, 4));
}

TEST(GeometryUtils, FarthestPair) {
  SListTempl<Pt3D> points;
  int i = -1, j = -1;
  EXPECT_EQ(GeometryUtils::findFarthestPair(points, i, j), 0);
  // Coinciding points have no farthest pair; the distance is 0 and both indices name the first
  // point.
  for (int k = 0; k < 3; k++) points.push(Pt3D(1, 2, 3));
  EXPECT_EQ(GeometryUtils::findFarthestPair(points, i, j), 0);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(j, 0);
  // (0,0,0)-(2,0,0) and (0,1,0)-(2,1,0) are both 2 apart: the first pair found wins.
  points.clear();
  for (Pt3D p : {Pt3D(0, 0, 0), Pt3D(0, 1, 0), Pt3D(2, 0, 0), Pt3D(2, 1, 0)}) points.push(p);
  // The two diagonals, 0-3 and 1-2, are both sqrt(4 + 1) long, and the tie goes to the pair met
  // first.
  EXPECT_NEAR(GeometryUtils::findFarthestPair(points, i, j), std::sqrt(5.0), 1e-12);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(j, 3);
}

TEST(GeometryUtils, SizesAndAxesFollowTheLongestChords) {
  SListTempl<Pt3D> points;
  // The pairs lie on the coordinate axes, so the chords are 6, 2 and 0.5 long. The z pair is
  // listed top first, yet the expected z axis points up, as the cross product of x and y does.
  for (Pt3D p : {Pt3D(-3, 0, 0), Pt3D(3, 0, 0), Pt3D(0, -1, 0), Pt3D(0, 1, 0), Pt3D(0, 0, 0.25), Pt3D(0, 0, -0.25)})
    points.push(p);
  Pt3D sizes;
  Orient axes;
  GeometryUtils::sizesAndAxesOfPoints(points, sizes, axes);
  EXPECT_NEAR(sizes.x, 6, 1e-12);
  EXPECT_NEAR(sizes.y, 2, 1e-12);
  EXPECT_NEAR(sizes.z, 0.5, 1e-12);
  EXPECT_EQ(axes.x, Pt3D(1, 0, 0));
  EXPECT_EQ(axes.y, Pt3D(0, 1, 0));
  EXPECT_EQ(axes.z, Pt3D(0, 0, 1));

  SListTempl<Pt3D> one;
  // A single point has no chord to take a direction from; the sizes become zero and nothing is
  // logged.
  one.push(Pt3D(4, 5, 6));
  LogCapture log;
  GeometryUtils::sizesAndAxesOfPoints(one, sizes, axes);
  EXPECT_EQ(sizes, Pt3D::zero);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST(GeometryUtils, CuboidFaceCornersGiveOppositeEdges) {
  Part p = solid(Part::SHAPE_CUBOID, Pt3D(1, 2, 3), Pt3D(10, 0, 0));
  Pt3D a, b, c, d;
  // Face 3 is the one at y = +2. The corners come as two parallel edges, a-b and c-d, so b and c
  // are diagonal to each other and joining a, b, c, d in turn would cross the face.
  GeometryUtils::cuboidFaceCorners(p, 3, a, b, c, d);
  EXPECT_EQ(a, Pt3D(11, 2, 3));
  EXPECT_EQ(b, Pt3D(9, 2, 3));
  EXPECT_EQ(c, Pt3D(11, 2, -3));
  EXPECT_EQ(d, Pt3D(9, 2, -3));
  GeometryUtils::cuboidFaceCorners(p, 4, a, b, c, d);  // negated z face
  EXPECT_EQ(a, Pt3D(9, -2, -3));
  EXPECT_EQ(d, Pt3D(11, 2, -3));

  LogCapture log;
  // Face numbers start at 0, so 6 is one past the last face of a cuboid.
  GeometryUtils::cuboidFaceCorners(p, 6, a, b, c, d);
  EXPECT_TRUE(log.has("GeometryUtils", "cuboidFaceCorners", LOG_ERROR, "Face 6"));
}

TEST(GeometryUtils, StepAlongEllipseMovesAboutTheArcLength) {
  double u = 0, v = 1;
  // At the top of the circle the tangent is horizontal, so the whole step goes into u, and v
  // follows from the curve as sqrt(1 - 0.01).
  GeometryUtils::stepAlongEllipse(u, v, 0.1, 1, 1);
  EXPECT_DOUBLE_EQ(u, 0.1);
  EXPECT_NEAR(v, std::sqrt(0.99), 1e-12);
  GeometryUtils::stepAlongEllipse(u, v, 0.1, 1, 1);
  // The chord between the old and the new point is only close to the step length, because the step
  // is taken along the tangent; hence the wide tolerance.
  EXPECT_NEAR(std::hypot(u - 0.1, v - std::sqrt(0.99)), 0.1, 0.002);
  u = 0.99;
  // The step carries u past the radius 1, where v would be the root of a negative number. Callers
  // have to check for NaN to notice that they left the arc.
  GeometryUtils::stepAlongEllipse(u, v, 0.5, 1, 1);
  EXPECT_TRUE(std::isnan(v));
}

TEST(GeometryUtils, MarkerParts) {
  Model m;
  m.open();
  GeometryUtils::addOriginMarker(m);
  ASSERT_EQ(m.getPartCount(), 4);
  ASSERT_EQ(m.getJointCount(), 3);
  EXPECT_EQ(m.getPart(0)->vcolor, Pt3D(1, 0, 1));
  EXPECT_EQ(m.getPart(1)->scale, Pt3D(0.5, 0.05, 0.05));
  EXPECT_EQ(m.getPart(3)->vcolor, Pt3D(0, 0, 1));
  // The joints form a star: each of the three axis Parts hangs on the centre Part 0, not on its
  // neighbour.
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(m.getJoint(i)->shape, Joint::SHAPE_FIXED);
    EXPECT_EQ(m.getJoint(i)->part1, m.getPart(0));
    EXPECT_EQ(m.getJoint(i)->part2, m.getPart(i + 1));
  }
  // A marker is joined to the Part that was last before it, here 3 to 4. In an empty Model there
  // is none, so no Joint is made.
  GeometryUtils::addMarkerPart(Pt3D(1, 1, 1), m);
  EXPECT_EQ(m.getJoint(3)->part1, m.getPart(3));
  EXPECT_EQ(m.getJoint(3)->part2, m.getPart(4));

  Model other;
  other.open();
  GeometryUtils::addMarkerPart(Pt3D(5, 0, 0), other);
  EXPECT_EQ(other.getJointCount(), 0);
  // Fetched before the join, which empties the other Model. The pointer must turn up again in m,
  // which shows that the Part is moved and not copied.
  Part* otherFirst = other.getPart(0);
  GeometryUtils::joinModels(m, other);
  EXPECT_EQ(other.getPartCount(), 0);
  EXPECT_EQ(m.getPartCount(), 6);
  EXPECT_EQ(m.getJoint(m.getJointCount() - 1)->part2, otherFirst);
}

TEST(GeometryUtils, AxesWithoutAFirstPartAddNoDanglingJoints) {
  Model m;
  m.open();
  // The axis Parts are normally joined to a first Part; without one they are added unconnected.
  GeometryUtils::addAxesParts(Pt3D(1), Orient::identity, Pt3D::zero, m);
  EXPECT_EQ(m.getPartCount(), 3);
  EXPECT_EQ(m.getJointCount(), 0);
}

TEST(GeometryUtils, RandomizedPartStaysInItsRanges) {
  // A fixed seed makes the values drawn from rand the same on each run, so a failure can be
  // repeated.
  srand(7);
  Part p(Part::SHAPE_CUBOID);
  for (int k = 0; k < 50; k++) {
    GeometryUtils::randomizePart(p);
    for (double c : {p.p.x, p.p.y, p.p.z}) EXPECT_TRUE(c >= 1.5 && c < 2.5) << c;
    for (double c : {p.scale.x, p.scale.y, p.scale.z}) EXPECT_TRUE(c >= 0.1 && c < 1.0) << c;
    // The orientation is derived from rot, so changing rot must update it too; otherwise the two
    // would describe different turns.
    EXPECT_EQ(p.o, Orient(p.rot));
  }
}
