// tests/model/mesh_sampling/iterator_test.cpp - what every sampler shares (nothing before initialize, walk order, density, no allocation); positions along a segment.
#include "model/mesh_sampling/iterator.h"

#include "model/mesh_sampling/bounding_box_volume.h"
#include "model/mesh_sampling/cuboid_apices.h"
#include "model/mesh_sampling/cuboid_surface.h"
#include "model/mesh_sampling/cylinder_edges.h"
#include "model/mesh_sampling/cylinder_surface.h"
#include "model/mesh_sampling/cylinder_wall_surface.h"
#include "model/mesh_sampling/ellipse.h"
#include "model/mesh_sampling/ellipse_surface.h"
#include "model/mesh_sampling/ellipsoid_surface.h"
#include "model/mesh_sampling/model_points.h"
#include "model/mesh_sampling/part_apices.h"
#include "model/mesh_sampling/part_surface.h"
#include "model/mesh_sampling/rectangle_surface.h"
#include "model/mesh_sampling/segment.h"
#include "model/model.h"
#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

// Counts the heap allocations of this test program, to show that walking points allocates nothing.
namespace {
std::atomic<long> heapAllocations{0};
}  // namespace

// Every form is replaced, so whatever new allocated, delete frees with the same
// allocator. Out of line, so that the compiler pairs no inlined malloc or free
// with the other side.
[[gnu::noinline]] void* operator new(std::size_t size) {
  heapAllocations++;
  if (void* p = std::malloc(size ? size : 1)) return p;
  std::abort();  // out of memory in a test
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  heapAllocations++;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace MeshBuilder;

TEST(MeshSampling, FractionHelpers) {
  EXPECT_EQ(segmentFraction(0, 1), 0);
  EXPECT_EQ(segmentFraction(2, 5), 0.5);
  EXPECT_EQ(centredFraction(0, 1), -0.5);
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
  Iterator* all[] = {&seg,  &rect,     &apices,    &cuboid, &ellipse,    &disc,        &edges, &wall,
                     &cylinder, &ellipsoid, &part, &partApices, &model, &modelApices, &box};
  for (Iterator* it : all) EXPECT_TRUE(pointsOf(*it).empty());
}

TEST(MeshSampling, SamplersWalkInTheirDocumentedOrder) {
  // An Ellipse starts at the end of its y semi-axis, signs (-,-), (-,+), (+,-), (+,+) of (z, y).
  Ellipse e(4);
  e.initialize(Pt3D(0, 0, 1), Orient::identity, 2, 1);
  std::vector<Pt3D> ring = pointsOf(e);
  ASSERT_GT(ring.size(), 8u);
  const Pt3D firstFour[] = {Pt3D(0, -2, 1), Pt3D(0, 2, 1), Pt3D(0, -2, 1), Pt3D(0, 2, 1)};
  for (int k = 0; k < 4; k++) EXPECT_EQ(countNear({ring[(size_t)k]}, firstFour[k]), 1) << k;
  EXPECT_LT(ring[4].z, 1);  // the next position steps z away from 0, negative sign first
  EXPECT_LT(ring[4].y, 0);

  // A cylinder: the wall (each line from e + h to e - h), then the disc at -sx, then the disc at +sx.
  Part cyl = solid(Part::SHAPE_CYLINDER, Pt3D(1.5, 1, 0.5), Pt3D(1, 2, 3), Pt3D(0.3, 0.2, 0.1));
  CylinderWallSurface wall(3);
  wall.initialize(cyl);
  EllipseSurface disc0(3), disc1(3);
  disc0.initialize(cyl, 0);
  disc1.initialize(cyl, 1);
  std::vector<Pt3D> expected = pointsOf(wall);
  for (Iterator* disc : {(Iterator*)&disc0, (Iterator*)&disc1})
    for (const Pt3D& q : pointsOf(*disc)) expected.push_back(q);
  CylinderSurface surface(3);
  surface.initialize(cyl);
  EXPECT_EQ(pointsOf(surface), expected);
  Ellipse middle(3);
  middle.initialize(cyl.p, cyl.o, 1, 0.5);
  Pt3D firstRim;
  ASSERT_TRUE(middle.tryGetNext(firstRim));
  Pt3D h = cyl.o.transform(Pt3D(1.5, 0, 0));
  EXPECT_LT(expected[0].distanceTo(firstRim + h), 1e-12);
  // The first line runs down local x to -sx; the next starts again at +sx.
  auto localX = [&cyl](const Pt3D& q) { return cyl.o.revTransform(q - cyl.p).x; };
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
  EXPECT_EQ(shellPoints[0], Pt3D(-2, 0, 0));
  EXPECT_EQ(shellPoints[1], Pt3D(2, 0, 0));
  EXPECT_NE(std::fabs(shellPoints[2].x), 2);
}

TEST(MeshSampling, SamplersAllocateNothing) {
  Model m;
  m.open();
  const int shapes[] = {Part::SHAPE_ELLIPSOID, Part::SHAPE_CUBOID, Part::SHAPE_CYLINDER};
  for (int k = 0; k < 3; k++) {
    Part* p = m.addPart(new Part(shapes[k]));
    p->p = Pt3D(1.5 * k, 0, 0);
    p->setRot(Pt3D(0.3, 0.2, 0.1));
  }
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
  long allocations = heapAllocations.load() - before;
  EXPECT_GT(points, 10000);
  EXPECT_EQ(allocations, 0);
}

TEST(MeshSampling, CollectAndForEach) {
  Segment s(1);
  s.initialize(Pt3D::zero, Pt3D(3, 0, 0));
  SListTempl<Pt3D> list;
  s.collectPoints(list);
  EXPECT_EQ(list.size(), 4);
  struct Sum : PointCallback {
    double x = 0;
    void handle(const Pt3D& p) override { x += p.x; }
  } sum;
  s.initialize(Pt3D::zero, Pt3D(3, 0, 0));
  s.forEachPoint(sum);
  EXPECT_EQ(sum.x, 6);
}

TEST(MeshSampling, DensityIsHandedDownAtInitialize) {
  Part cube = solid(Part::SHAPE_CUBOID, Pt3D(1));
  PartSurface s(1);
  s.initialize(cube);
  size_t coarse = pointsOf(s).size();
  s.setDensity(4);
  s.initialize(cube);
  EXPECT_GT(pointsOf(s).size(), coarse);
}
