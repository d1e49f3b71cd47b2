// bench/desktop/scene/body_looks_bench.cpp - choosing and applying body textures per colour, and frames of 500 bodies drawn with mixed textures.
#include "bench/desktop/render/gl_bench_window.h"
#include "bench/desktop/scene/perspective_pass.h"
#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/body_meshes.h"
#include "desktop/scene/body_texture_pair.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/part_look.h"
#include "desktop/scene/render_pass.h"
#include "tests/desktop/scene/body_texture_files.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// The 27 body texture names.
std::vector<std::string> allBodyTextures() {
  std::vector<std::string> names;
  // Reads i as three base-3 digits, highest first: i = 14 gives 14 / 9 = 1, 14 / 3 % 3 = 1 and 14
  // % 3 = 2, so "body_112".
  for (int i = 0; i < 27; i++)
    names.push_back("body_" + std::to_string(i / 9) + std::to_string(i / 3 % 3) + std::to_string(i % 3));
  return names;
}

// Colour i of a fixed walk through the colour cube.
float channel(int i, int k) { return float((i * (37 + 11 * k)) % 101) / 100; }

void BM_SetFromColourAndApplyTo(benchmark::State& state) {
  ensureBenchWindow();
  // Declared before the material and the pair, so it is destroyed after them and the texture files
  // last as long as both.
  BodyTextureFiles files;
  CountedRef<CMaterial> material = CountedRef<CMaterial>::adopt(new CMaterial);
  BodyTexturePair pair;
  int i = 0;
  for (auto _ : state) {
    // The index moves on with each iteration, so consecutive calls get different colours: i = 0 is
    // black and i = 1 is (0.37, 0.48, 0.59).
    pair.setFromColour(channel(i, 0), channel(i, 1), channel(i, 2));
    pair.applyTo(*material.get());
    benchmark::DoNotOptimize(material->shaderParams[0]);
    i++;
  }
  state.SetItemsProcessed(state.iterations());
  material = CountedRef<CMaterial>();
  GLNamedShaders::instance().clear();
}
BENCHMARK(BM_SetFromColourAndApplyTo);

void BM_Frame500MixedTextureBodies(benchmark::State& state) {
  BodyTextureFiles files(allBodyTextures());
  RenderPass pass;
  startPerspectivePass(pass);
  GLCTarget& gl = GLCTarget::instance();
  gl.enable(GL_DEPTH_TEST);

  INode3D root;
  for (int i = 0; i < 500; i++) {
    // Odd bodies are boxes and even ones cylinders, each with a mesh of its own, so no two nodes
    // share geometry.
    CMesh* made = i % 2 ? makeBoxMesh(0.3f, 0.2f, 0.2f) : makeCylinderMesh(0.3f, 0.2f, 0.2f);
    CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(made);
    auto* node = new CMeshNode3D(mesh.get());
    BodyTexturePair pair;
    pair.setFromColour(channel(i, 0), channel(i, 1), channel(i, 2));
    const float scale[3] = {1, 1, 1};
    const double colour[3] = {1, 1, 1};
    // Every third body (i = 0, 3, 6, ...) gets 20 where the others get 0, which mixes two kinds of
    // look within one frame.
    applyPartLook(*node, scale, &pair, i % 3 ? 0 : 20, colour, 0);
    // 25 columns by 20 rows at depth 20: i = 499 lands at x = 24 - 12 = 12, y = 19 - 10 = 9. The
    // outer columns lie just past the view's half-width of about 11.5 there, but the pass has
    // culling off, so they are still visited.
    node->setPosition({float(i % 25) - 12, float(i / 25) - 10, -20});
    root.addChild(node);
  }
  CTexture::loadPending(-1);
  // A first frame links the two mixing programs and loads what it draws.
  root.visitIfVisible();
  CTexture::loadPending(-1);
  // Waits for the set-up work to end, so that the first timed frame does not pay for it.
  glFinish();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.beginFrame();
    root.visitIfVisible();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  gl.disable(GL_DEPTH_TEST);
  gl.useProgram(nullptr);
  // This pointer is static and outlives the function, while the materials of this tree do not, so
  // it is reset before root goes out of scope.
  CMaterial::lastApplied = nullptr;
  RenderPass::setCurrent(nullptr);
  GLNamedShaders::instance().clear();
}
BENCHMARK(BM_Frame500MixedTextureBodies)->Unit(benchmark::kMillisecond);

}  // namespace
