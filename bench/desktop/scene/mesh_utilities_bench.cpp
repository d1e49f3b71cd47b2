// bench/desktop/scene/mesh_utilities_bench.cpp - clipping a 100 × 100 grid to a box and smoothing the normals of a 256 × 256 height field.
#include "desktop/base/counted_ref.h"
#include "desktop/scene/mesh_clipper.h"
#include "desktop/scene/mesh_smooth_normals.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// An indexed grid of side × side vertices in the x-z plane, one unit apart, heights by wave.
CMesh* grid(int side, bool wave) {
  auto* mesh = new CMesh;
  for (int z = 0; z < side; z++) {
    for (int x = 0; x < side; x++) {
      const float y = wave ? std::sin(float(x) * 0.3f) * std::cos(float(z) * 0.2f) : 0;
      mesh->positions.push_back({float(x), y, float(z)});
    }
  }
  for (int z = 0; z + 1 < side; z++) {
    for (int x = 0; x + 1 < side; x++) {
      const uint16_t a = uint16_t(z * side + x), b = uint16_t(a + 1), c = uint16_t(a + side), d = uint16_t(c + 1);
      mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
  }
  return mesh;
}

void BM_ClipGridToBox(benchmark::State& state) {
  CountedRef<CMesh> source = CountedRef<CMesh>::adopt(grid(100, false));
  for (auto _ : state) {
    CMesh target;
    clipMeshToBox(*source.get(), target, 10.5f, 89.5f, 10.5f, 89.5f);
    benchmark::DoNotOptimize(target.indices.data());
  }
}
BENCHMARK(BM_ClipGridToBox)->Unit(benchmark::kMillisecond);

void BM_SmoothNormalsOfHeightField(benchmark::State& state) {
  CountedRef<CMesh> field = CountedRef<CMesh>::adopt(grid(256, true));
  for (auto _ : state) {
    computeSmoothNormals(*field.get());
    benchmark::DoNotOptimize(field->normals.data());
  }
}
BENCHMARK(BM_SmoothNormalsOfHeightField)->Unit(benchmark::kMillisecond);

}  // namespace
