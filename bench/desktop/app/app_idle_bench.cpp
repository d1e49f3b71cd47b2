// bench/desktop/app/app_idle_bench.cpp - appIdle: the cost of one frame with an empty show and no simulation steps.
#include "bench/allocation_counter.h"
#include "desktop/app/app_idle.h"
#include "foundation/files/app_filesystem.h"
#include "script/vm_code.h"
#include "shell/gl_display_base.h"
#include "shell/pacing_clock.h"
#include "shell/show_manager.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include <benchmark/benchmark.h>

namespace {

// Time runs on without sleeping, so the frame's own work is measured.
class NoSleepClock : public PacingClock {
 public:
  // Each reading moves time on by 0.02 s, the first giving 100.02, so code that compares readings
  // sees progress although nothing waits.
  double now() override { return t += 0.02; }
  void sleepMicroseconds(int64_t) override {}
  double t = 100;
};

// Builds a simulator, display and show manager over temporary directories, publishes the last two
// through appFrameObjects(), and times appIdle(), which takes no arguments.
void BM_AppIdleEmptyShow(benchmark::State& state) {
  TempDir home, resources;
  resources.write("scripts/empty.show", "show:\nname:Empty\ncode:~\n~\n\n");
  AppFilesystem app;
  parseAppOptions(app, {"zylos", "-d" + home.path(), "-D" + resources.path()});
  app.setup();
  Simulator simulator;
  simulator.init();
  NoSleepClock clock;
  GLDisplayBase display(simulator, clock);
  VMCode commandCode;
  commandCode.setParent(&simulator.getUserCode());
  commandCode.addObject(&display.param);
  {
    // The inner scope ends the show manager's life while commandCode, whose address it was given,
    // still has its parent.
    ShowManager shows(simulator, &commandCode, simulator.getVM());
    shows.switchTo(SString("empty"));
    appFrameObjects().display = &display;
    appFrameObjects().shows = &shows;
    uint64_t allocations = allocationCount();
    for (auto _ : state) appIdle();
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(allocationCount() - allocations) / double(state.iterations()));
    // The shared pointers are cleared before shows is destroyed at the end of this scope;
    // otherwise they would be left dangling.
    appFrameObjects() = {};
  }
  commandCode.setParent(nullptr);
}
BENCHMARK(BM_AppIdleEmptyShow)->Unit(benchmark::kMicrosecond);

}  // namespace
