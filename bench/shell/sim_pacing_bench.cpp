// bench/shell/sim_pacing_bench.cpp - SimPacing on the wall clock: steps per second reached against the wanted speed.
#include "bench/allocation_counter.h"
#include "foundation/files/app_filesystem.h"
#include "foundation/platform/clock.h"
#include "shell/pacing_clock.h"
#include "shell/sim_pacing.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include <benchmark/benchmark.h>

namespace {

// Each iteration is one frame with 5 ms of drawing: the pacing steps an
// empty simulator and sleeps to hold maxfps 30. steps_per_second should be
// near the wanted 100, frames_per_second at most 30.
void BM_PacedFrames(benchmark::State& state) {
  TempDir home, resources;
  AppFilesystem app;
  parseAppOptions(app, {"zylos", "-d" + home.path(), "-D" + resources.path()});
  app.setup();
  Simulator simulator;
  simulator.init();
  SystemPacingClock clock;
  SimPacing pacing(simulator, clock);
  simulator.runningInterface = &pacing;
  int64_t steps = 0;
  pacing.setStepFunction([&] {
    simulator.doSingleStep();
    steps++;
  });
  pacing.maxfps = 30;
  pacing.setDesiredsimspeed(100);
  pacing.beginFrame();  // the first frame is always long
  double start = getWallTime();
  uint64_t allocations = allocationCount();
  for (auto _ : state) {
    double drawn = getWallTime() + 0.005;
    while (getWallTime() < drawn) {
    }
    pacing.beginFrame();
    pacing.runSimulation();
  }
  double seconds = getWallTime() - start;
  state.counters["steps_per_second"] = double(steps) / seconds;
  state.counters["frames_per_second"] = double(state.iterations()) / seconds;
  state.counters["allocations_per_frame"] =
      benchmark::Counter(double(allocationCount() - allocations) / double(state.iterations()));
  simulator.runningInterface = nullptr;
  simulator.stop();
}
BENCHMARK(BM_PacedFrames)->Iterations(150)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
