/*
 * Exercises the samplers that turn segments, faces, solids and whole Models into streams of
 * points. A test gives a sampler its density, initialises it with a shape and drains it through
 * tryGetNext, then compares the points with hand-worked values, an implicit equation or the output
 * of another sampler. Draining uses up the walk, so initialize has to run again before the next
 * one. The global allocation operators are replaced for the whole program and share one counter,
 * which SamplersAllocateNothing reads before and after its walks.
 */
#include "model/mesh_sampling.h"

#include "foundation/log/log.h"
#include "model/geometry_utils.h"
#include "model/model.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

// Counts the heap allocations of this test program, to show that walking points allocates nothing.
namespace {
// Atomic because operator new can run on several threads at once. It is constant-initialised, so
// allocations made during static initialisation are counted too.
std::atomic<long> heapAllocations{0};
}  // namespace

// Asks malloc for at least one byte, since malloc(0) may return null and this form must not.
void* operator new(std::size_t size) {
  heapAllocations++;
  if (void* p = std::malloc(size ? size : 1)) return p;
  std::abort();  // out of memory in a test
}
// Unlike the throwing form, this one hands a null result back to the caller; the attempt is
// counted all the same.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  heapAllocations++;
  return std::malloc(size ? size : 1);
}
// The array forms forward to the single-object forms, which do the counting, so an array is
// counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
// Every form is replaced, so whatever new allocated, delete frees with the same
// allocator. Out of line, so that the compiler does not pair a new expression with free.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// The size is ignored because free finds the block from its pointer alone.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow form of delete runs when a constructor throws inside a new (std::nothrow)
// expression.
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace MeshBuilder;

namespace {

// Takes whatever is left of the walk, so a second call without initialize in between finds nothing
// to add.
std::vector<Pt3D> pointsOf(Iterator& sampler) {
  std::vector<Pt3D> out;
  Pt3D p;
  while (sampler.tryGetNext(p)) out.push_back(p);
  return out;
}

// Returns a count rather than a yes or no, so that tests can require a point exactly once or
// exactly twice. eps absorbs rounding from transforms.
int countNear(const std::vector<Pt3D>& points, const Pt3D& q, double eps = 1e-9) {
  int n = 0;
  for (const Pt3D& p : points)
    if (p.distanceTo(q) < eps) n++;
  return n;
}

// Compares every pair, which is quadratic but fine for the small point sets used here.
bool hasDuplicates(const std::vector<Pt3D>& points) {
  for (size_t i = 0; i < points.size(); i++)
    for (size_t j = i + 1; j < points.size(); j++)
      if (points[i].distanceTo(points[j]) < 1e-9) return true;
  return false;
}

// scale holds half sizes, so a cuboid of scale 1 at x = 10 spans 9 to 11. rotation is in radians
// and goes through setRot, which sets the orientation o that the tests read.
Part solid(int shape, const Pt3D& scale, const Pt3D& position = Pt3D::zero, const Pt3D& rotation = Pt3D::zero) {
  Part p(shape);
  p.scale = scale;
  p.p = position;
  p.setRot(rotation);
  return p;
}

// Distance of a world point from the surface of the Part's ellipsoid, as |sum - 1| of the implicit form.
double ellipsoidResidual(const Part& part, const Pt3D& q) {
  // Undo the position before the rotation, because local points are rotated first and then moved.
  Pt3D l = part.o.revTransform(q - part.p);
  const Pt3D& s = part.scale;
  // The result has no unit: for a unit ball, a point 1.1 from the centre gives |1.21 - 1| = 0.21.
  // No scale component may be 0.
  return std::fabs(l.x * l.x / (s.x * s.x) + l.y * l.y / (s.y * s.y) + l.z * l.z / (s.z * s.z) - 1);
}

}  // namespace

TEST(MeshSampling, SegmentCountsAndSkips) {
  struct Case {
    bool skipFirst, skipLast, forceOdd;
    std::vector<double> xs;
  };
  // Without forceOdd, density 3 over length 1 makes 3 steps and 4 points. With it the count
  // becomes 5, so 0.5 is hit and the step is 0.25. Skipping an end removes that point and leaves
  // the spacing alone.
  const Case cases[] = {
      {false, false, false, {0, 1.0 / 3, 2.0 / 3, 1}},
      {false, false, true, {0, 0.25, 0.5, 0.75, 1}},
      {true, true, false, {1.0 / 3, 2.0 / 3}},
      {true, true, true, {0.25, 0.5, 0.75}},
      {true, false, false, {1.0 / 3, 2.0 / 3, 1}},
  };
  Segment s(3);
  // One sampler serves all cases, so initialize must also clear the flags and position of the case
  // before.
  for (const Case& c : cases) {
    s.initialize(Pt3D(0, 0, 0), Pt3D(1, 0, 0), c.skipFirst, c.skipLast, c.forceOdd);
    std::vector<Pt3D> points = pointsOf(s);
    ASSERT_EQ(points.size(), c.xs.size());
    for (size_t i = 0; i < points.size(); i++) EXPECT_NEAR(points[i].x, c.xs[i], 1e-12) << i;
  }
  // With both ends equal the segment still counts as one point, not none.
  s.initialize(Pt3D(2, 3, 4), Pt3D(2, 3, 4));
  std::vector<Pt3D> once = pointsOf(s);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0], Pt3D(2, 3, 4));
}

TEST(MeshSampling, FractionHelpers) {
  // A lone point has no interval to divide by; it counts as the start, fraction 0.
  EXPECT_EQ(segmentFraction(0, 1), 0);
  // Five points make four intervals, so index 2 lies at 2 / 4.
  EXPECT_EQ(segmentFraction(2, 5), 0.5);
  // Centred values are the fraction less 0.5, so the start is at -0.5.
  EXPECT_EQ(centredFraction(0, 1), -0.5);
  // Index 4 of 5 is the far end: fraction 1, centred 0.5, times the length 2 gives 1.
  EXPECT_EQ(centredOffset(4, 5, 2), 1);
  EXPECT_EQ(interpolate(2, 4, 0.25), 2.5);
}

TEST(MeshSampling, UninitialisedSamplersYieldNothing) {
  Segment seg(1);
  RectangleSurface rect(1);
  CuboidApices apices(1);
  CuboidSurface cuboid(1);
  Ellipse ellipse(1);
  EllipseSurface disc(1);
  CylinderEdges edges(1);
  CylinderWallSurface wall(1);
  CylinderSurface cylinder(1);
  EllipsoidSurface ellipsoid(1);
  PartSurface part(1);
  PartApices partApices(1);
  ModelSurface model(1);
  ModelApices modelApices(1);
  BoundingBoxVolume box(1);
  // Held as Iterator pointers so that one loop checks them all; a new sampler has to be added here
  // by hand.
  Iterator* all[] = {&seg,  &rect,     &apices,    &cuboid, &ellipse,    &disc,        &edges, &wall,
                     &cylinder, &ellipsoid, &part, &partApices, &model, &modelApices, &box};
  for (Iterator* it : all) EXPECT_TRUE(pointsOf(*it).empty());
}

TEST(MeshSampling, RectangleGridLineByLine) {
  RectangleSurface r(1);
  // A-B along z (edge 1), C-D the opposite edge; lines run from edge 1 to edge 2 (along y).
  r.initialize(Pt3D(0, 1, 1), Pt3D(0, 1, -1), Pt3D(0, -1, 1), Pt3D(0, -1, -1), false, false, false);
  std::vector<Pt3D> points = pointsOf(r);
  // Each edge is 2 long, which at density 1 is 2 steps and 3 positions.
  ASSERT_EQ(points.size(), 9u);  // 3 lines of 3
  EXPECT_EQ(points[0], Pt3D(0, 1, 1));
  // Index 1 has moved along y within the first line; index 3 starts the second line, one step on
  // in z.
  EXPECT_EQ(points[1], Pt3D(0, 0, 1));
  EXPECT_EQ(points[3], Pt3D(0, 1, 0));
  EXPECT_EQ(points[8], Pt3D(0, -1, -1));
  // Same 3 by 3 grid, given by centre and half sizes; the first two flags leave out its border.
  r.initialize(Pt3D::zero, Orient::identity, 1, 1, true, true, false);
  EXPECT_EQ(pointsOf(r).size(), 1u);  // only the middle survives
}

TEST(MeshSampling, CuboidApicesOrder) {
  CuboidApices a(1);
  a.initialize(solid(Part::SHAPE_CUBOID, Pt3D(1, 2, 3), Pt3D(10, 0, 0)));
  std::vector<Pt3D> points = pointsOf(a);
  ASSERT_EQ(points.size(), 8u);
  // x changes slowest and z fastest, negative side first, so index = 4x + 2y + z with 0 for minus
  // and 1 for plus. Index 2 is therefore (-, +, -), or (9, 2, -3).
  EXPECT_EQ(points[0], Pt3D(9, -2, -3));
  EXPECT_EQ(points[1], Pt3D(9, -2, 3));
  EXPECT_EQ(points[2], Pt3D(9, 2, -3));
  EXPECT_EQ(points[7], Pt3D(11, 2, 3));
}

TEST(MeshSampling, SmallCuboidSurfaceIsItsCorners) {
  // Edges of length 1 at density 1 have no points between their ends. A corner belongs to three
  // faces, yet must appear once.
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
  // 27 lattice points less the one in the centre.
  EXPECT_EQ(points.size(), 26u);
  EXPECT_FALSE(hasDuplicates(points));
  for (const Pt3D& q : points) {
    // Inside but not strictly inside means on the boundary. The coordinates are the whole numbers
    // 4, 5 and 6, so no tolerance is needed.
    EXPECT_TRUE(GeometryUtils::isPointInsidePart(q, p));
    EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(q, p));
  }
}

TEST(MeshSampling, EllipseOfACircleIsSymmetricWithAxisEndsTwice) {
  Ellipse e(4);
  e.initialize(Pt3D(1, 2, 3), Orient::identity, 1, 1);
  std::vector<Pt3D> points = pointsOf(e);
  ASSERT_GT(points.size(), 8u);
  // A position yields four points, one for each sign pair of (z, y).
  EXPECT_EQ(points.size() % 4, 0u);
  for (const Pt3D& p : points) {
    Pt3D l = p - Pt3D(1, 2, 3);
    EXPECT_NEAR(l.x, 0, 1e-12);
    EXPECT_NEAR(std::hypot(l.y, l.z), 1, 1e-9);
    // At least one, not exactly one, because the axis ends occur twice.
    for (Pt3D mirror : {Pt3D(0, -l.y, l.z), Pt3D(0, l.y, -l.z), Pt3D(0, -l.y, -l.z)})
      EXPECT_GE(countNear(points, mirror + Pt3D(1, 2, 3)), 1);
  }
  // For (0, 1, 0) the z sign has nothing to flip, so two of the four mirrored points land there.
  for (Pt3D end : {Pt3D(0, 1, 0), Pt3D(0, -1, 0), Pt3D(0, 0, 1), Pt3D(0, 0, -1)})
    EXPECT_EQ(countNear(points, end + Pt3D(1, 2, 3)), 2);
}

TEST(MeshSampling, EllipseStepsAreAboutEqual) {
  Ellipse e(10);
  e.initialize(Pt3D::zero, Orient::identity, 2, 0.5);
  std::vector<Pt3D> points = pointsOf(e);
  // The first quadrant (+,+) in order along the arc: consecutive points about one step apart.
  std::vector<Pt3D> quadrant;
  // Duplicated axis ends are kept once; a repeat would enter the sorted list as a step of length
  // 0.
  for (const Pt3D& p : points)
    if (p.y >= 0 && p.z >= 0 && countNear(quadrant, p) == 0) quadrant.push_back(p);
  // The angle of the point after scaling the ellipse to a circle, used only to put the points in
  // arc order.
  auto angle = [](const Pt3D& p) { return std::atan2(p.z / 0.5, p.y / 2); };
  std::sort(quadrant.begin(), quadrant.end(), [&](const Pt3D& a, const Pt3D& b) { return angle(a) < angle(b); });
  // About 2.14 here, so density 10 calls for some 22 steps of just under 0.1.
  double arc = GeometryUtils::ellipsePerimeter(2, 0.5) / 4;
  double shortest = 1e9, longest = 0, total = 0;
  for (size_t i = 1; i < quadrant.size(); i++) {
    double d = quadrant[i].distanceTo(quadrant[i - 1]);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
    total += d;
  }
  // Summed chords cut the corners of the arc and fall a little short of it.
  EXPECT_NEAR(total, arc, 0.02);
  // Both bounds matter: even steps in angle instead of arc length would bunch points at one end of
  // the quadrant and spread them at the other.
  EXPECT_GT(shortest, 0.05);
  EXPECT_LT(longest, 0.15);
  for (const Pt3D& p : points) EXPECT_NEAR(p.y * p.y / 4 + p.z * p.z / 0.25, 1, 1e-6);
}

TEST(MeshSampling, DegenerateEllipseLogsAndYieldsNothing) {
  LogCapture log;
  Ellipse e(1);
  // A semi-axis of 0 is an error for this sampler, not a flat ellipse; it logs and stays empty.
  e.initialize(Pt3D::zero, Orient::identity, 0, 1);
  EXPECT_TRUE(pointsOf(e).empty());
  EXPECT_TRUE(log.has("MeshBuilder::Ellipse", "initialize", LOG_ERROR, "must be positive"));
}

TEST(MeshSampling, EllipseSurfaceSamplesBothAxesOfTheDisc) {
  EllipseSurface s(2);
  Part cyl = solid(Part::SHAPE_CYLINDER, Pt3D(3, 1, 0.5));
  // Side 1 is the end at +3 on local x, side 0 the one at -3.
  s.initialize(cyl, 1);
  std::vector<Pt3D> points = pointsOf(s);
  ASSERT_FALSE(points.empty());
  for (const Pt3D& p : points) {
    // Exact comparison holds because the Part is neither turned nor moved.
    EXPECT_EQ(p.x, 3);
    EXPECT_LE(p.y * p.y + p.z * p.z / 0.25, 1 + 1e-12);
  }
  // Centre and axis ends are where a symmetric walk would repeat itself, so the count has to be
  // exactly 1.
  for (Pt3D q : {Pt3D(3, 1, 0), Pt3D(3, -1, 0), Pt3D(3, 0, 0.5), Pt3D(3, 0, -0.5), Pt3D(3, 0, 0)})
    EXPECT_EQ(countNear(points, q), 1);
}

TEST(MeshSampling, CylinderSamplersStayOnTheirSurfaces) {
  // The quarter turn and the offset in z make local and world coordinates differ, so mixing them
  // up would fail the checks.
  Part cyl = solid(Part::SHAPE_CYLINDER, Pt3D(2, 1, 1), Pt3D(0, 0, 5), Pt3D(0, 0, M_PI / 2));
  CylinderEdges edges(3);
  edges.initialize(cyl);
  std::vector<Pt3D> rims = pointsOf(edges);
  ASSERT_EQ(rims.size() % 2, 0u);
  // Rim points come in pairs, the end at -2 first and then its partner at +2.
  for (size_t i = 0; i < rims.size(); i += 2) {
    Pt3D a = cyl.o.revTransform(rims[i] - cyl.p), b = cyl.o.revTransform(rims[i + 1] - cyl.p);
    EXPECT_NEAR(a.x, -2, 1e-9);
    EXPECT_NEAR(b.x, 2, 1e-9);
    EXPECT_NEAR(std::hypot(a.y, a.z), 1, 1e-9);
  }
  CylinderSurface surface(3);
  surface.initialize(cyl);
  std::vector<Pt3D> points = pointsOf(surface);
  EXPECT_GT(points.size(), rims.size());
  for (const Pt3D& q : points) {
    // Rounding can put a surface point a hair to either side. It is moved by a billionth of its
    // distance towards the centre before the inclusive test, and outwards before the strict one.
    EXPECT_TRUE(GeometryUtils::isPointInsidePart(q + (cyl.p - q) * 1e-9, cyl));
    EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(q + (q - cyl.p) * 1e-9, cyl));
  }
}

TEST(MeshSampling, SamplersWalkInTheirDocumentedOrder) {
  // An Ellipse starts at the end of its y semi-axis, signs (-,-), (-,+), (+,-), (+,+) of (z, y).
  Ellipse e(4);
  e.initialize(Pt3D(0, 0, 1), Orient::identity, 2, 1);
  std::vector<Pt3D> ring = pointsOf(e);
  ASSERT_GT(ring.size(), 8u);
  const Pt3D firstFour[] = {Pt3D(0, -2, 1), Pt3D(0, 2, 1), Pt3D(0, -2, 1), Pt3D(0, 2, 1)};
  // With z still at its start, its sign makes no difference, so the two y ends are visited in
  // turn, twice over.
  for (int k = 0; k < 4; k++) EXPECT_EQ(countNear({ring[(size_t)k]}, firstFour[k]), 1) << k;
  EXPECT_LT(ring[4].z, 1);  // the next position steps z away from 0, negative sign first
  EXPECT_LT(ring[4].y, 0);

  // A cylinder: the wall (each line from e + h to e - h), then the disc at -sx, then the disc at +sx.
  Part cyl = solid(Part::SHAPE_CYLINDER, Pt3D(1.5, 1, 0.5), Pt3D(1, 2, 3), Pt3D(0.3, 0.2, 0.1));
  CylinderWallSurface wall(3);
  wall.initialize(cyl);
  // All parts need the density of the whole below, or the sequences would differ in length.
  EllipseSurface disc0(3), disc1(3);
  disc0.initialize(cyl, 0);
  disc1.initialize(cyl, 1);
  std::vector<Pt3D> expected = pointsOf(wall);
  for (Iterator* disc : {(Iterator*)&disc0, (Iterator*)&disc1})
    for (const Pt3D& q : pointsOf(*disc)) expected.push_back(q);
  CylinderSurface surface(3);
  surface.initialize(cyl);
  // Compares order as well as exact values, so the combined sampler has to compute its points just
  // as the separate ones do.
  EXPECT_EQ(pointsOf(surface), expected);
  Ellipse middle(3);
  // The same ellipse as the rims, but placed at the middle of the cylinder; adding h moves its
  // first point to the +sx end.
  middle.initialize(cyl.p, cyl.o, 1, 0.5);
  Pt3D firstRim;
  ASSERT_TRUE(middle.tryGetNext(firstRim));
  Pt3D h = cyl.o.transform(Pt3D(1.5, 0, 0));
  EXPECT_LT(expected[0].distanceTo(firstRim + h), 1e-12);
  // The first line runs down local x to -sx; the next starts again at +sx.
  auto localX = [&cyl](const Pt3D& q) { return cyl.o.revTransform(q - cyl.p).x; };
  // Counts the points of the first line: x falls along it, and the first rise marks the start of
  // the next.
  size_t i = 1;
  while (i < expected.size() && localX(expected[i]) < localX(expected[i - 1])) i++;
  ASSERT_LT(i, expected.size());
  EXPECT_GE(i, 10u);  // at least ceil(3 * 3) + 1 points along a length of 3
  EXPECT_NEAR(localX(expected[i - 1]), -1.5, 1e-9);
  EXPECT_NEAR(localX(expected[i]), 1.5, 1e-9);

  // An ellipsoid starts at its x poles, the negative one first, each once.
  Part elli = solid(Part::SHAPE_ELLIPSOID, Pt3D(2, 1, 0.5));
  EllipsoidSurface shell(4);
  shell.initialize(elli);
  std::vector<Pt3D> shellPoints = pointsOf(shell);
  ASSERT_GT(shellPoints.size(), 3u);
  // Exact equality requires that the poles come straight from the semi-axis 2, without rounding
  // error.
  EXPECT_EQ(shellPoints[0], Pt3D(-2, 0, 0));
  EXPECT_EQ(shellPoints[1], Pt3D(2, 0, 0));
  // The third point has already left the poles, which shows that neither is repeated at the start.
  EXPECT_NE(std::fabs(shellPoints[2].x), 2);
}

TEST(MeshSampling, EllipsoidSurfaceOfABallHasEachPoleOnce) {
  Part ball = solid(Part::SHAPE_ELLIPSOID, Pt3D(1));
  EllipsoidSurface s(5);
  s.initialize(ball);
  std::vector<Pt3D> points = pointsOf(s);
  // The six axis ends lie on mirror planes, where flipping a sign gives the same point again and
  // copies must be left out.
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
  // Probes the surface by longitude t and latitude w in steps of 0.3. The last w is 1.3, so the
  // tips of the z axis are not probed.
  for (double t = 0; t < 2 * M_PI; t += 0.3)
    for (double w = -1.4; w < 1.5; w += 0.3) {
      // On the surface for all t and w, since the squared terms divided by the squared semi-axes
      // add up to 1.
      Pt3D local(2 * std::cos(w) * std::cos(t), std::cos(w) * std::sin(t), 0.5 * std::sin(w));
      Pt3D q = p.o.transform(local) + p.p;
      double best = 1e9;
      for (const Pt3D& r : points) best = std::min(best, r.distanceTo(q));
      // Samples at density 8 lie about 0.125 apart; 0.2 tolerates uneven spacing but would reveal
      // a skipped band.
      if (best > 0.2) far++;
    }
  EXPECT_EQ(far, 0);
}

TEST(MeshSampling, PartSamplersWarnOnBallAndStick) {
  LogCapture log;
  Part stick(Part::SHAPE_BALL_AND_STICK);
  PartSurface s(1);
  s.initialize(stick);
  PartApices a(1);
  a.initialize(stick);
  // After a refusal the walk is empty, so callers can drain the sampler without checking the shape
  // first.
  EXPECT_TRUE(pointsOf(s).empty());
  EXPECT_TRUE(pointsOf(a).empty());
  // The log text carries the numeric shape, so renumbering the shape constants would break this
  // check.
  EXPECT_TRUE(log.has("MeshBuilder::PartSurface", "initialize", LOG_WARN, "Part shape=0 not supported, skipping..."));
  EXPECT_TRUE(log.has("MeshBuilder::PartApices", "initialize", LOG_WARN, "Part shape=0 not supported, skipping..."));
}

TEST(MeshSampling, PartApicesByShape) {
  PartApices a(2);
  a.initialize(solid(Part::SHAPE_CUBOID, Pt3D(1)));
  // The corner count does not depend on the density.
  EXPECT_EQ(pointsOf(a).size(), 8u);
  Part cyl = solid(Part::SHAPE_CYLINDER, Pt3D(1));
  // Reuses the sampler that has just walked a cuboid, so initialize must also switch it to the new
  // shape.
  a.initialize(cyl);
  CylinderEdges edges(2);
  edges.initialize(cyl);
  EXPECT_EQ(pointsOf(a).size(), pointsOf(edges).size());
}

TEST(MeshSampling, ModelSurfaceDropsCoveredPointsAndKeepsSharedOnesOnce) {
  Model m;
  m.open();
  // Equal cubes set one unit apart overlap, which gives points to drop as well as points in
  // common.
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
    // Points on the boundary of the other cube pass this test; those buried in it must be gone.
    EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(q, *m.getPart(0)));
    EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(q, *m.getPart(1)));
    // Guards against a walk that stops after Part 0.
    if (q.x > 1.01) fromSecondOnly = true;
  }
  EXPECT_TRUE(fromSecondOnly);
  EXPECT_FALSE(hasDuplicates(points));

  // Two identical Parts: every point comes from Part 0 alone.
  m.getPart(1)->p = Pt3D::zero;
  // Moving a Part calls for a new initialize, which also restarts the finished walk.
  s.initialize(m);
  CuboidSurface one(2);
  one.initialize(*m.getPart(0));
  // With identical cubes no point is strictly inside the other, so dropping covered points would
  // still leave two copies; equal counts show that shared points are dropped too.
  EXPECT_EQ(pointsOf(s).size(), pointsOf(one).size());
}

TEST(MeshSampling, SamplersAllocateNothing) {
  Model m;
  m.open();
  // One of each solid shape, so that the walks pass through the ellipsoid, cuboid and cylinder
  // samplers.
  const int shapes[] = {Part::SHAPE_ELLIPSOID, Part::SHAPE_CUBOID, Part::SHAPE_CYLINDER};
  for (int k = 0; k < 3; k++) {
    Part* p = m.addPart(new Part(shapes[k]));
    p->p = Pt3D(1.5 * k, 0, 0);
    p->setRot(Pt3D(0.3, 0.2, 0.1));
  }
  // Built before the counter is read, so the test covers initialising and walking but not
  // construction.
  ModelSurface surface(20);
  ModelApices apices(20);
  BoundingBoxVolume box(10);
  long before = heapAllocations.load();
  ASSERT_GT(before, 0);  // the counter sees the Model's allocations
  long points = 0;
  Pt3D q;
  for (int round = 0; round < 2; round++) {  // re-initialising allocates nothing either
    surface.initialize(m);
    apices.initialize(m);
    box.initialize(m);
    while (surface.tryGetNext(q)) points++;
    while (apices.tryGetNext(q)) points++;
    while (box.tryGetNext(q)) points++;
  }
  // Taken before the expectations, so that allocations made by the test framework cannot enter the
  // difference.
  long allocations = heapAllocations.load() - before;
  // Keeps the zero below from being met by walks that yield hardly any points.
  EXPECT_GT(points, 10000);
  EXPECT_EQ(allocations, 0);
}

TEST(MeshSampling, BoundingBoxVolumeGrid) {
  BoundingBoxVolume box(1);
  box.initialize(Pt3D(0, 0, 0), Pt3D(1, 2, 0));
  std::vector<Pt3D> points = pointsOf(box);
  // Lengths 1, 2 and 0 give 2, 3 and 1 positions. With z single and y fastest, index 3 is the
  // first point at x = 1.
  ASSERT_EQ(points.size(), 6u);  // 2 x 3 x 1, x slowest
  EXPECT_EQ(points[0], Pt3D(0, 0, 0));
  EXPECT_EQ(points[1], Pt3D(0, 1, 0));
  EXPECT_EQ(points[3], Pt3D(1, 0, 0));
  EXPECT_EQ(points[5], Pt3D(1, 2, 0));
  // A box shrunk to a point still has one position on each axis.
  box.initialize(Pt3D(4, 4, 4), Pt3D(4, 4, 4));
  EXPECT_EQ(pointsOf(box).size(), 1u);
}

TEST(MeshSampling, CollectAndForEach) {
  Segment s(1);
  s.initialize(Pt3D::zero, Pt3D(3, 0, 0));
  SListTempl<Pt3D> list;
  s.collectPoints(list);
  // Length 3 at density 1 gives the points x = 0, 1, 2 and 3.
  EXPECT_EQ(list.size(), 4);
  struct Sum : PointCallback {
    double x = 0;
    void handle(const Pt3D& p) override { x += p.x; }
  } sum;
  // collectPoints has used up the walk, so the callback would see nothing without this.
  s.initialize(Pt3D::zero, Pt3D(3, 0, 0));
  s.forEachPoint(sum);
  // 0 + 1 + 2 + 3; the sum would show a point left out, except the one at 0.
  EXPECT_EQ(sum.x, 6);
}

TEST(MeshSampling, DensityIsHandedDownAtInitialize) {
  Part cube = solid(Part::SHAPE_CUBOID, Pt3D(1));
  PartSurface s(1);
  s.initialize(cube);
  size_t coarse = pointsOf(s).size();
  s.setDensity(4);
  // The new density reaches the nested shape sampler here. An edge of length 2 then has 9 points
  // instead of 3.
  s.initialize(cube);
  EXPECT_GT(pointsOf(s).size(), coarse);
}
