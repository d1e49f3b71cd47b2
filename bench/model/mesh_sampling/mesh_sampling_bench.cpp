// bench/model/mesh_sampling/mesh_sampling_bench.cpp - points per second of each MeshBuilder sampler, with no allocation per point.
#include "bench/allocation_counter.h"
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
#include "tests/model/model_test_support.h"
#include <benchmark/benchmark.h>

namespace {

// A row of five overlapping Parts of all three shapes.
Model& fiveParts() {
  static Model m;
  // An empty model means this is the first call; later calls return the same five Parts without
  // building anything. The allocation check relies on that.
  if (m.getPartCount() == 0) {
    m.open();
    const int shapes[] = {Part::SHAPE_ELLIPSOID, Part::SHAPE_CUBOID, Part::SHAPE_CYLINDER, Part::SHAPE_CUBOID,
                          Part::SHAPE_ELLIPSOID};
    // Centres lie 1.8 apart along x, from 0 to 7.2. addPart returns the Part, so its position is
    // set in the same statement.
    for (int i = 0; i < 5; i++) m.addPart(new Part(shapes[i]))->p = Pt3D(1.8 * i, 0, 0);
  }
  return m;
}

// Three unequal scales and a turn about each axis, so the solids are neither round nor aligned
// with the axes.
const Pt3D kScale(1, 0.7, 0.4), kRotation(0.3, 0.5, 0.7);
const Part ellipsoid = solid(Part::SHAPE_ELLIPSOID, kScale, Pt3D::zero, kRotation);
const Part cuboid = solid(Part::SHAPE_CUBOID, kScale, Pt3D::zero, kRotation);
const Part cylinder = solid(Part::SHAPE_CYLINDER, kScale, Pt3D::zero, kRotation);
const double kDensity = 20;

// One table entry: sampler Sampler at kDensity, restarted by init every iteration and walked to its end.
// The benchmark fails if the walk allocates.
template <class Sampler, class Init>
void add(const char* name, Init init) {
  // init is captured by value because the benchmark runs long after add has returned.
  benchmark::RegisterBenchmark(name, [init](benchmark::State& state) {
    Sampler sampler(kDensity);
    init(sampler);  // builds what the entry shares before allocations are counted
    int64_t points = 0;
    // Taken after the first init, so the sampler's construction and the building of the shared
    // model stay out of the count.
    uint64_t allocationsBefore = allocationCount();
    for (auto _ : state) {
      // Restarts the sampler, which the last pass left at its end. This call lies inside the
      // counted span, so a repeated initialize must not allocate either.
      init(sampler);
      Pt3D p;
      while (sampler.tryGetNext(p)) {
        benchmark::DoNotOptimize(p);
        points++;
      }
    }
    // Any difference over the whole loop fails the entry, even a single allocation in one pass.
    if (allocationCount() != allocationsBefore) state.SkipWithError("sampling allocated memory");
    // Items are points rather than passes, so samplers that yield different numbers of points can
    // be compared by rate.
    state.SetItemsProcessed(points);
  });
}

using namespace MeshBuilder;

// The initializer runs during static initialization and registers the entries before main starts
// the benchmarks; the 0 only gives the constant a value. The samplers themselves run later, when
// the library calls the registered lambdas.
const int registered = [] {
  add<Segment>("Segment", [](Segment& s) { s.initialize(Pt3D::zero, Pt3D(50, 20, 10)); });
  add<RectangleSurface>("RectangleSurface",
                        [](RectangleSurface& s) { s.initialize(cuboid, 1, false, false, false); });
  add<CuboidApices>("CuboidApices", [](CuboidApices& s) { s.initialize(cuboid); });
  add<CuboidSurface>("CuboidSurface", [](CuboidSurface& s) { s.initialize(cuboid); });
  add<Ellipse>("Ellipse", [](Ellipse& s) { s.initialize(Pt3D::zero, Orient::identity, 10, 5); });
  add<EllipseSurface>("EllipseSurface", [](EllipseSurface& s) { s.initialize(cylinder, 0); });
  add<CylinderEdges>("CylinderEdges", [](CylinderEdges& s) { s.initialize(cylinder); });
  add<CylinderWallSurface>("CylinderWallSurface", [](CylinderWallSurface& s) { s.initialize(cylinder); });
  add<CylinderSurface>("CylinderSurface", [](CylinderSurface& s) { s.initialize(cylinder); });
  add<EllipsoidSurface>("EllipsoidSurface", [](EllipsoidSurface& s) { s.initialize(ellipsoid); });
  add<PartSurface>("PartSurface/cuboid", [](PartSurface& s) { s.initialize(cuboid); });
  add<PartApices>("PartApices/cylinder", [](PartApices& s) { s.initialize(cylinder); });
  // fiveParts() is called inside the lambda, so the model is built when an entry first needs it,
  // not at registration. The three model entries share it.
  add<ModelSurface>("ModelSurface/5 Parts", [](ModelSurface& s) { s.initialize(fiveParts()); });
  add<ModelApices>("ModelApices/5 Parts", [](ModelApices& s) { s.initialize(fiveParts()); });
  add<BoundingBoxVolume>("BoundingBoxVolume/5 Parts", [](BoundingBoxVolume& s) { s.initialize(fiveParts()); });
  return 0;
}();

}  // namespace
