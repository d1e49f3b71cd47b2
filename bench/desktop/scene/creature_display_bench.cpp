// bench/desktop/scene/creature_display_bench.cpp - frames of 200 ten-part creatures with shadows, and building one creature's body.
#include "bench/desktop/scene/perspective_pass.h"
#include "bench/sim/chain_genotype.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/creature_display.h"
#include "desktop/scene/creature_obj3d.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/model_loader.h"
#include "desktop/scene/visual_style.h"
#include "model/geno.h"
#include "sim/population/creature.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int PARTS = 10;
// Distance between neighbouring creatures on the grid, along both axes.
constexpr double SPACING = 6;

void useDataModels() {
  // Starts from an empty cache, so models and loaders left by an earlier benchmark cannot answer
  // for the ones set here.
  ModelCache::clear();
  ModelCache::setModelDirectory(std::string(ZYLO_DATA_DIR) + "/desktop/meshes/");
  ModelCache::addLoader(ModelLoader::loadFromFile);
}

void forgetModels() {
  // Callers run this after the block holding the simulator and the display has closed, when those
  // objects no longer use any model.
  ModelCache::purgeUnused();
  ModelCache::clear();
  ModelCache::setModelDirectory("");
}

// Creatures on a square grid starting at (5, 5); false when one cannot be built.
bool populate(Simulator& simulator, int creatures) {
  // Finds the smallest square that holds all creatures: for 200 it stops at 15, as 14 * 14 = 196
  // is too few.
  int side = 1;
  while (side * side < creatures) side++;
  // For side 15 the world is 15 * 6 + 10 = 100 wide. The last creature, i = 199, starts at x = 5 +
  // 4 * 6 = 29 and z or y = 5 + 13 * 6 = 83, inside it.
  simulator.getWorld().setSize(side * SPACING + 10);
  LiveLibrary& populations = simulator.getPopulations();
  for (int i = 0; i < creatures; i++)
    if (!populations.createFromGeno(Geno(chainGenotype(PARTS, 5 + (i % side) * SPACING, 5 + (i / side) * SPACING)),
                                    populations.getPopulation(0), 0))
      return false;
  return true;
}

void BM_CreatureDisplayFrame200x10WithShadows(benchmark::State& state) {
  RenderPass pass;
  startPerspectivePass(pass);
  useDataModels();
  {
    // The block ends the lives of the simulator, the style and the display before the models are
    // forgotten below.
    Simulator simulator;
    if (!populate(simulator, 200)) {
      state.SkipWithError("a creature cannot be built");
      return;
    }
    VisualStyle style;
    // Holds the addresses of the mechanical world and the style, so it is declared after both and
    // destroyed before them.
    CreatureDisplay display(&simulator.getMechWorld(), &style);
    GLCTarget& gl = GLCTarget::instance();
    gl.enable(GL_DEPTH_TEST);
    // The whole grid seen from above.
    gl.loadIdentity();
    // Puts the middle of the 100-wide world on the view axis, 90 away. With a 60° view the
    // half-height there is about 52, enough for the half side of 50, and the distance stays within
    // the far plane at 100.
    gl.translatef(-50, -50, -90);
    // startPerspectivePass took the frustum with an identity view, so it has to be taken again
    // after the move.
    pass.frustum.update();
    // An untimed first visit makes the display ask for its textures, which the next line loads
    // before timing starts.
    display.visit();
    CTexture::loadPending(-1);
    glFinish();
    for (auto _ : state) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      pass.beginFrame();
      display.visit();
      glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    gl.disable(GL_DEPTH_TEST);
  }
  RenderPass::setCurrent(nullptr);
  forgetModels();
}
BENCHMARK(BM_CreatureDisplayFrame200x10WithShadows)->Unit(benchmark::kMillisecond);

void BM_BuildBody10Parts(benchmark::State& state) {
  ensureBenchWindow();
  useDataModels();
  {
    Simulator simulator;
    if (!populate(simulator, 1)) {
      state.SkipWithError("the creature cannot be built");
      return;
    }
    // The body belongs to the simulator; the pointer stays good because nothing steps the
    // simulation or removes the creature during the loop.
    MechObject* body = simulator.getPopulations().getPopulation(0)->creatureAt(0)->getBody();
    VisualStyle style;
    for (auto _ : state) {
      // A fresh object per iteration means that each build starts from nothing; its construction
      // and destruction are timed too.
      CreatureObj3D shown(&style);
      shown.body = body;
      benchmark::DoNotOptimize(shown.buildBody());
    }
    state.SetItemsProcessed(state.iterations());
  }
  forgetModels();
}
BENCHMARK(BM_BuildBody10Parts);

}  // namespace
