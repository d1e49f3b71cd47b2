// bench/desktop/scene/model_loader_bench.cpp - models per second read from memory: a 20 000-face skinned grid on a chain of four bones.
#include "desktop/scene/model_loader.h"
#include "desktop/scene/inode3d.h"
#include "tests/foundation/memory_files.h"
#include "tools/pm/pm_writer.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 100 × 100 squares of two faces over 101 × 101 shared vertices, each vertex on two neighbouring bones.
pm::PmModel skinnedGrid() {
  constexpr int n = 100;
  pm::PmModel model;
  pm::Mesh grid;
  grid.name = "grid";
  grid.skinned = true;
  grid.materialIndex = 0;
  for (int j = 0; j <= n; j++) {
    for (int i = 0; i <= n; i++) {
      pm::Vertex v;
      v.position[0] = float(i);
      v.position[2] = float(j);
      const int16_t bone = int16_t(i * 3 / n);
      const float w = float(i % 34) / 34.0f;
      v.influences = {{bone, 1 - w}, {int16_t(bone < 3 ? bone + 1 : bone), w}};
      grid.vertices.push_back(v);
    }
  }
  for (int j = 0; j < n; j++) {
    for (int i = 0; i < n; i++) {
      const int32_t a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
      const int32_t faces[2][3] = {{a, b, c}, {a, c, d}};
      for (const auto& corners : faces) {
        pm::Face f;
        for (int k = 0; k < 3; k++) {
          f.corners[k] = corners[k];
          f.normals[k][1] = 1;
        }
        grid.faces.push_back(f);
      }
    }
  }
  model.meshes.push_back(grid);
  model.materials.push_back(pm::Material{});
  for (int b = 0; b < 4; b++) {
    pm::Bone bone;
    bone.name = "b";
    bone.name += std::to_string(b);  // "b" + to_string trips a false -Wrestrict of GCC 12 at -O3
    bone.parent = int16_t(b - 1);
    bone.position[0] = b == 0 ? 0 : 33;
    model.bones.push_back(bone);
  }
  return model;
}

void BM_LoadSkinnedModel(benchmark::State& state) {
  MemoryFileSystem files;
  files.files["/grid.pm"] = pm::encode(skinnedGrid());
  for (auto _ : state) {
    std::unique_ptr<INode3D> root(ModelLoader::loadFromFile("/grid"));
    benchmark::DoNotOptimize(root.get());
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.files["/grid.pm"].size()));
}
BENCHMARK(BM_LoadSkinnedModel)->Unit(benchmark::kMillisecond);

}  // namespace
