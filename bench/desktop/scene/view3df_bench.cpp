// bench/desktop/scene/view3df_bench.cpp - frames of a 1280 × 1024 3D view of 1 000 mesh nodes of 500 triangles, with and without the soft shadow; projectPoint calls.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/render/gl/render_surface.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/view3df.h"
#include "sim/camera/simple_camera.h"
#include <GL/glew.h>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

// 500 small triangles facing −x, spread over a unit square.
CMesh* patch() {
  auto* mesh = new CMesh;
  for (int t = 0; t < 500; t++) {
    // 25 steps along y and 20 along z: t = 26 starts at y = 0.04, z = 0.05. Each triangle is a
    // little smaller than its cell, so neighbours do not touch.
    const float y = float(t % 25) * 0.04f, z = float(t / 25) * 0.05f;
    // The corner order sets the facing: the edges (0, -0.03, 0) and (0, 0, 0.04) have a cross
    // product along −x. Swapping two corners would turn the patch round.
    mesh->positions.push_back({0, y + 0.03f, z});
    mesh->positions.push_back({0, y, z});
    mesh->positions.push_back({0, y, z + 0.04f});
  }
  // Needs the finished positions, so it runs after the loop.
  mesh->computeFlatNormals();
  return mesh;
}

void frames(benchmark::State& state, bool shadow) {
  ensureBenchWindow(kWidth, kHeight);
  RenderSurface screen;
  screen.setSize(kWidth, kHeight);
  // The current surface is global and this one is a local, hence the reset to null at the end.
  RenderSurface::setCurrent(&screen);
  SimpleCamera camera;
  camera.setTarget(Pt3D(0, 0, 0));
  camera.setDistance(40);
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(patch());
  CountedRef<CMaterial> material = CountedRef<CMaterial>::adopt(new CMaterial);
  material->setFromText("#FF8090A0", CMaterial::ALL);
  INode3D root;
  for (int i = 0; i < 1000; i++) {
    auto* node = new CMeshNode3D(mesh.get(), material.get());
    // Spreads the nodes over x from 0 to 6, y from -20 to 19 and z from -12 to 12: i = 999 is at
    // (5, 19, 12).
    node->setPosition({float(i % 7), float(i % 40) - 20, float(i / 40) - 12});
    root.addChild(node);
  }
  // The view is reference counted and released by decref, but it points at a camera and a root
  // that are locals here, so it must be released before the function returns.
  auto* view = new View3DF;
  view->camera = &camera;
  view->root = &root;
  view->shadow = shadow;
  view->setRect(0, 0, kWidth, kHeight);
  for (auto _ : state) {
    view->draw();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations());
  view->decref();
  RenderSurface::setCurrent(nullptr);
}

void BM_View3DFrame(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_View3DFrame)->Unit(benchmark::kMillisecond);

void BM_View3DFrameWithShadow(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_View3DFrameWithShadow)->Unit(benchmark::kMillisecond);

void BM_ProjectPoint(benchmark::State& state) {
  ensureBenchWindow(kWidth, kHeight);
  RenderSurface screen;
  screen.setSize(kWidth, kHeight);
  RenderSurface::setCurrent(&screen);
  SimpleCamera camera;
  camera.setDistance(40);
  auto* view = new View3DF;
  view->camera = &camera;
  view->setRect(0, 0, kWidth, kHeight);
  // Drawn once, with no root set, before its projection is used in the loop.
  view->draw();
  int out[2];
  double x = 0;
  for (auto _ : state) {
    // A slowly moving point gives each call a new input, so the work cannot be reduced to one
    // constant result.
    x += 0.001;
    benchmark::DoNotOptimize(view->projection.project(Pt3D(x, 1, 2), out));
  }
  state.SetItemsProcessed(state.iterations());
  view->decref();
  RenderSurface::setCurrent(nullptr);
}
BENCHMARK(BM_ProjectPoint);

}  // namespace
