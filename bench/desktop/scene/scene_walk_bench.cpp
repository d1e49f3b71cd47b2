// bench/desktop/scene/scene_walk_bench.cpp - a frame's walk of a 10 000-node tree (half of it culled), invalidating a moved root over it, and drawing 1 000 deferred transparent nodes.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/render_pass.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A leaf that draws nothing, so the walk itself is measured.
class Leaf : public INode3D {
 public:
  void draw() override { drawn++; }
  static inline long drawn = 0;
  void computeBounds() override { bounds = {{0, 0, 0}, 0.5f}; }
};

// 100 groups (each itself and 99 leaves) in a row along x; the camera sees those with x > 0.
std::unique_ptr<INode3D> makeTree() {
  auto root = std::make_unique<INode3D>();
  for (int g = 0; g < 100; g++) {
    auto* group = new INode3D;
    group->setPosition({float(g - 50) * 20 + 0.5f, 0, -50});
    root->addChild(group);
    for (int i = 0; i < 99; i++) {
      auto* leaf = new Leaf;
      leaf->setPosition({float(i % 10), float(i / 10) - 5, 0});
      group->addChild(leaf);
    }
  }
  return root;
}

// A camera at the origin turned so that only x > 0, z < 0 is in sight.
void setUpPass(RenderPass& pass) {
  ensureBenchWindow();
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.perspectiveOffset(90, 1, 1, 2000, 0, 0);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  gl.rotatef(45, 0, 1, 0);  // the view's left edge along −z
  pass.frustum.update();
  pass.deferSorted = 1;
  RenderPass::makeCurrent(&pass);
}

void BM_VisitHalfCulledTree(benchmark::State& state) {
  RenderPass pass;
  setUpPass(pass);
  std::unique_ptr<INode3D> root = makeTree();
  Leaf::drawn = 0;
  for (auto _ : state) {
    pass.beginFrame();
    root->visitIfVisible();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  state.counters["drawn_per_frame"] = double(Leaf::drawn) / double(state.iterations());
  RenderPass::setCurrent(nullptr);
}
BENCHMARK(BM_VisitHalfCulledTree);

void BM_InvalidateTransformOfRoot(benchmark::State& state) {
  std::unique_ptr<INode3D> root = makeTree();
  float x = 0;
  for (auto _ : state) {
    root->setPosition({x += 1, 0, 0});
    // The world matrices are asked for again, as the next frame does.
    benchmark::DoNotOptimize(root->getWorldBounds());
    for (int g = 0; g < root->childCount(); g++) benchmark::DoNotOptimize(root->getChild(g)->getChild(0)->worldMatrix());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_InvalidateTransformOfRoot);

void BM_DrawDeferred(benchmark::State& state) {
  RenderPass pass;
  setUpPass(pass);
  INode3D root;
  for (int i = 0; i < 1000; i++) {
    auto* leaf = new Leaf;
    leaf->transparent = true;
    leaf->setPosition({float(i % 37) + 1, float(i % 11), -float((i * 7919) % 1000) - 50});
    root.addChild(leaf);
  }
  Leaf::drawn = 0;
  for (auto _ : state) {
    pass.beginFrame();
    root.visitIfVisible();
    pass.drawDeferred();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["drawn_per_frame"] = double(Leaf::drawn) / double(state.iterations());
  RenderPass::setCurrent(nullptr);
}
BENCHMARK(BM_DrawDeferred);

}  // namespace
