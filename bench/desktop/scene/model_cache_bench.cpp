// bench/desktop/scene/model_cache_bench.cpp - copies per second of a cached 50-node model.
#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/model_cache.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A group of 49 mesh nodes sharing one mesh and one material.
INode3D* fiftyNodes(const std::string& name) {
  if (name != "fifty") return nullptr;
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(new CMesh);
  mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  auto* root = new INode3D;
  for (int i = 0; i < 49; i++) {
    auto* node = new CMeshNode3D(mesh.get());
    node->setPosition({float(i), 0, 0});
    root->addChild(node);
  }
  return root;
}

void BM_GetModelCopies(benchmark::State& state) {
  ModelCache::clear();
  ModelCache::addLoader(fiftyNodes);
  delete ModelCache::getModel("fifty");
  for (auto _ : state) {
    std::unique_ptr<INode3D> copy(ModelCache::getModel("fifty"));
    benchmark::DoNotOptimize(copy.get());
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  ModelCache::purgeUnused();
  ModelCache::clear();
}
BENCHMARK(BM_GetModelCopies);

}  // namespace
