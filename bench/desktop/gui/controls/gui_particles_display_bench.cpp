// bench/desktop/gui/controls/gui_particles_display_bench.cpp - one frame's fill of a particle display: reserve, then one rotated quad per particle.
#include "bench/allocation_counter.h"
#include "desktop/gui/controls/gui_particles_display.h"
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

// The arrays keep their size from frame to frame, so a steady effect allocates nothing.
void fillsRotatedQuads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto* display = new GUIParticles::Display;
  display->reserve(n);
  const uint64_t before = allocationCount();
  float angle = 0;
  for (auto _ : state) {
    display->reserve(n);
    for (int i = 0; i < n; i++)
      display->addRotatedQuad(float(i % 64), float(i / 64), 0x80ff8040, angle + 0.01f * float(i), 6);
    angle += 0.1f;
    benchmark::DoNotOptimize(display->vertices.data());
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(double(allocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n);
  display->decref();
}
BENCHMARK(fillsRotatedQuads)->Arg(100)->Arg(1000)->Arg(GUIParticles::Display::MAX_QUADS);

}  // namespace
