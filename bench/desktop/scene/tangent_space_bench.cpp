// bench/desktop/scene/tangent_space_bench.cpp - tangent frames of wavy grids of 64², 128² and 256² vertices: time per vertex should stay flat as the grid grows.
#include "bench/allocation_counter.h"
#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_mesh.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// side × side vertices with normals and texture coordinates, two triangles per cell.
CMesh* wavyGrid(int side) {
  auto* mesh = new CMesh;
  for (int z = 0; z < side; z++)
    for (int x = 0; x < side; x++) {
      const float fx = float(x), fz = float(z);
      mesh->positions.push_back({fx, std::sin(fx * 0.3f) * std::cos(fz * 0.2f), fz});
      const Vec3f n{-0.3f * std::cos(fx * 0.3f) * std::cos(fz * 0.2f), 1,
                    0.2f * std::sin(fx * 0.3f) * std::sin(fz * 0.2f)};
      mesh->normals.push_back(n * (1 / std::sqrt(n.dot(n))));
      mesh->texCoords.push_back(fx / float(side));
      mesh->texCoords.push_back(fz / float(side));
    }
  for (int z = 0; z + 1 < side; z++)
    for (int x = 0; x + 1 < side; x++) {
      const uint16_t a = uint16_t(z * side + x), b = uint16_t(a + 1), c = uint16_t(a + side), d = uint16_t(c + 1);
      mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
  return mesh;
}

void BM_TangentsOfWavyGrid(benchmark::State& state) {
  const int side = int(state.range(0));
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(wavyGrid(side));
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = allocationCount();
    mesh->computeTangents();
    allocations += allocationCount() - before;
    benchmark::DoNotOptimize(mesh->tangents.data());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
  state.counters["allocs/run"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TangentsOfWavyGrid)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
