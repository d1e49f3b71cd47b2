// bench/viewer/scene/ssg_view_bench.cpp - frames of a 640 × 480 scene-graph view over 1 000 small transformed leaves.
#include "bench/desktop/render/gl_bench_window.h"
#include "sim/camera/simple_camera.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/scene/ssg_view_scene.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 640, kHeight = 480;

// One lit triangle facing -x.
ssgVtxTable* triangle() {
  ssgVertexArray* v = new ssgVertexArray(3);
  ssgNormalArray* n = new ssgNormalArray(3);
  const float corners[3][3] = {{0, 0, 0}, {0, 0.8f, 0}, {0, 0, 0.8f}};
  for (const auto& c : corners) {
    sgVec3 p = {c[0], c[1], c[2]}, normal = {-1, 0, 0};
    v->add(p);
    n->add(normal);
  }
  return new ssgVtxTable(GL_TRIANGLES, v, n, nullptr, nullptr);
}

void BM_SSGViewFrame(benchmark::State& state) {
  // The window comes first because the view's drawing and glFinish() need a current OpenGL
  // context.
  ensureBenchWindow(kWidth, kHeight);
  SimpleCamera camera;
  camera.setTarget(Pt3D(0, 0, 0));
  camera.setDistance(60);
  SSGViewScene scene;
  ssgBranch* world = new ssgBranch;
  for (int i = 0; i < 1000; i++) {
    ssgTransform* t = new ssgTransform;
    // Spreads the leaves over x 0..6, y -20..19 and z -12..12, so no two share a place. Leaf 999
    // gets x = 999 % 7 = 5, y = 39 - 20 = 19 and z = 24 - 12 = 12.
    sgVec3 at = {float(i % 7), float(i % 40) - 20, float(i / 40) - 12};
    t->setTransform(at);
    t->addKid(triangle());
    world->addKid(t);
  }
  scene.rootEntity = world;
  SSGView view(&camera, &scene);
  view.resize(kWidth, kHeight);
  for (auto _ : state) {
    view.draw();
    // OpenGL may only queue the commands of draw(). Waiting for them to finish puts the rendering
    // itself inside the timed iteration, and keeps one frame's work from spilling into the next.
    glFinish();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SSGViewFrame)->Unit(benchmark::kMillisecond);

}  // namespace
