// bench/desktop/scene/world_display_bench.cpp - building a 256 × 256 height field, and frames of 10 000 dust particles.
#include "bench/desktop/scene/perspective_pass.h"
#include "desktop/scene/visual_style.h"
#include "desktop/scene/world_display.h"
#include "desktop/scene/world_particle_display.h"
#include "sim/physics/mech_world.h"
#include "sim/simulator/simulator.h"
#include "sim/world/world.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Times two scene costs: rebuilding the display of a height field world, and drawing whole frames
// of dust. Each benchmark builds its scene once, outside the timed loop, and checks its size
// first, so a wrong scene is reported as an error and not as a timing.
void BM_BuildHeightField256(benchmark::State& state) {
  ensureBenchWindow();
  MechWorld mech;
  World world(mech);
  world.setType(World::TYPE_HEIGHT_FIELD);
  world.setMap(SString("r 254 254"));  // the surface adds a border of one cell
  if (!world.getSurface() || world.getSurface()->getMapXSize() != 256) {
    state.SkipWithError("no 256 × 256 height field");
    return;
  }
  VisualStyle style;
  WorldDisplay display(&world, &style);
  for (auto _ : state) {
    display.invalidate();
    display.prepare();
    benchmark::DoNotOptimize(display.childCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildHeightField256)->Unit(benchmark::kMillisecond);

void BM_DustFrame10000(benchmark::State& state) {
  RenderPass pass;
  startPerspectivePass(pass);
  {
    Simulator simulator;
    VisualStyle style;
    WorldParticleDisplay display(&simulator, &style);
    display.setSources(WorldParticleDisplay::DUST);
    MechWorld& mech = simulator.getMechWorld();
    // A 100 × 100 grid with a spacing of 0.5, x and y running from -25 to 24.5, and z cycling
    // through seven layers from -40 to -46. Particle 257 is column 57 of row 2, at (3.5, -24,
    // -45).
    for (int i = 0; i < 10000; i++)
      mech.addDust(Pt3D((i % 100) * 0.5 - 25, (i / 100) * 0.5 - 25, -40 - (i % 7)), Pt3D(0, 0, 0), 1, 0.1f);
    if (mech.getDustCount() != 10000) {
      state.SkipWithError("the dust store holds fewer than 10 000 particles");
      return;
    }
    for (auto _ : state) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      display.draw();
      // Waits until GL has carried out the commands, so an iteration covers the rendering and not
      // only its submission.
      glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  }
  // The pass is a local object, so the current pointer is cleared before it goes.
  RenderPass::setCurrent(nullptr);
}
BENCHMARK(BM_DustFrame10000)->Unit(benchmark::kMillisecond);

}  // namespace
