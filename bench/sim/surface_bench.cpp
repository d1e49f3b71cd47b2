// Contact tests, rays and heights per second on each kind of ground, with allocations per call.
#include "bench/allocation_counter.h"
#include "foundation/math/pt3d.h"
#include "sim/world/block_surface.h"
#include "sim/world/ff_surface.h"
#include "sim/world/map_surface.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

const double WORLD = 100;
const int POINTS = 1024;  // query points per pass, spread over the world and beyond

// A 100 × 100 map of varied digits and slopes, the same every run.
SString blockMap() {
  SString text("m 100 100 ");
  const char* pattern = "5678-9|4321";
  for (int i = 0; i < 100 * 100; i++) text += pattern[(i * 7 + i / 100) % 11];
  return text;
}

// Null when the map is refused.
std::unique_ptr<ZyloSurface> makeSurface(int kind) {
  std::unique_ptr<ZyloSurface> s;
  SString map;
  switch (kind) {
    case 0: s = std::make_unique<FFSurface>(); map = "0.5"; break;
    case 1: s = std::make_unique<BlockSurface>(); map = blockMap(); break;
    default: s = std::make_unique<MapSurface>(); map = "r 100 100 7"; break;
  }
  if (!s->setMap(map, WORLD)) s.reset();
  return s;
}

// Fixed pseudo-random points in (-10, 110)² at heights around the ground.
struct Points {
  Pt3D p[POINTS];
  Points() {
    uint32_t state = 12345;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) / double(1 << 24);
    };
    for (Pt3D& q : p) q = Pt3D(next() * 120 - 10, next() * 120 - 10, next() * 6 - 3);
  }
};

const Points points;

enum Operation { TEST, RAY, HEIGHT };

void run(benchmark::State& state, int kind, Operation op) {
  std::unique_ptr<ZyloSurface> surface = makeSurface(kind);
  if (!surface) {
    state.SkipWithError("the map is refused");
    return;
  }
  Pt3D down(0.3, 0.2, -1);
  down.normalize();
  double sink = 0;
  uint64_t before = allocationCount();
  for (auto _ : state) {
    for (const Pt3D& p : points.p) {
      Pt3D out;
      switch (op) {
        case TEST: sink += surface->test(p, p, out) ? out.z : 0; break;
        case RAY: sink += surface->ray(p + Pt3D(0, 0, 10), down, &out, 1e99); break;
        case HEIGHT: sink += surface->getHeight(p.x, p.y); break;
      }
    }
    benchmark::DoNotOptimize(sink);
  }
  uint64_t after = allocationCount();
  state.SetItemsProcessed(state.iterations() * POINTS);
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(after - before) / (static_cast<double>(state.iterations()) * POINTS));
}

[[maybe_unused]] const bool registered = [] {
  const char* kinds[] = {"Flat", "Blocks100x100", "HeightField100x100"};
  const char* ops[] = {"test", "ray", "getHeight"};
  for (int kind = 0; kind < 3; kind++)
    for (int op = 0; op < 3; op++)
      benchmark::RegisterBenchmark((std::string(kinds[kind]) + "/" + ops[op]).c_str(), run, kind,
                                   static_cast<Operation>(op));
  return true;
}();

}  // namespace
