// bench/desktop/scene/mesh_draw_bench.cpp - 1 000 mesh nodes drawing one shared 1 000-triangle mesh with one material or with 1 000 materials, and the upload of a 60 000-vertex mesh.
#include "bench/desktop/render/gl_bench_window.h"
#include "bench/desktop/scene/perspective_pass.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/c_mesh.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/render_pass.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// vertices / 3 small triangles with normals and texture coordinates (format 0).
CMesh* triangles(int vertices) {
  // The mesh is returned as a bare pointer, and the callers adopt it into a CountedRef.
  auto* mesh = new CMesh;
  for (int v = 0; v < vertices; v++) {
    // A row holds 300 vertices, 100 triangles, and the corner offsets below are added to this
    // base. Vertices 0, 1 and 2 become (0, 0), (0.015, 0) and (0.03, 0.005). The texture
    // coordinates use the base without the offset.
    const float x = float(v % 300) * 0.01f, y = float(v / 300) * 0.01f;
    mesh->positions.push_back({x + float(v % 3) * 0.005f, y + float(v % 3 == 2) * 0.005f, 0});
    mesh->normals.push_back({0, 0, 1});
    mesh->texCoords.push_back(x);
    mesh->texCoords.push_back(y);
  }
  return mesh;
}

// Both variants build the same tree and differ only in the material handed to each node, so the
// gap between their times is the cost of changing materials.
void drawNodes(benchmark::State& state, bool distinctMaterials) {
  RenderPass pass;
  startPerspectivePass(pass);

  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(triangles(3000));
  CountedRef<CMaterial> shared = CountedRef<CMaterial>::adopt(new CMaterial);
  INode3D root;
  for (int i = 0; i < 1000; i++) {
    CountedRef<CMaterial> own = CountedRef<CMaterial>::adopt(new CMaterial);
    // The cast wraps at 256, so node 256 has the same value as node 0. The materials are still
    // separate objects, even where their colours repeat.
    own->color[0] = uint8_t(i);
    auto* node = new CMeshNode3D(mesh.get(), distinctMaterials ? own.get() : shared.get());
    // Gives 100 places with ten nodes on each: i = 0, 10, 20 up to 90 all sit at (-5, -5, -20).
    node->setPosition({float(i % 10) - 5, float(i / 100) - 5, -20});
    root.addChild(node);
  }
  for (auto _ : state) {
    pass.beginFrame();
    root.visitIfVisible();
    glFinish();
  }
  // An item is one node drawn, 1000 to a frame.
  state.SetItemsProcessed(state.iterations() * 1000);
  RenderPass::setCurrent(nullptr);
}

void BM_MeshDrawsOneMaterial(benchmark::State& state) { drawNodes(state, false); }
BENCHMARK(BM_MeshDrawsOneMaterial)->Unit(benchmark::kMillisecond);

void BM_MeshDrawsDistinctMaterials(benchmark::State& state) { drawNodes(state, true); }
BENCHMARK(BM_MeshDrawsDistinctMaterials)->Unit(benchmark::kMillisecond);

void BM_Upload60000Vertices(benchmark::State& state) {
  ensureBenchWindow();
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(triangles(60000));
  for (auto _ : state) {
    // The same unchanged mesh is sent again each time, and glFinish keeps the transfer inside the
    // measured time.
    mesh->upload();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * 60000);
}
BENCHMARK(BM_Upload60000Vertices)->Unit(benchmark::kMillisecond);

}  // namespace
