// bench/shell/show_manager_bench.cpp - ShowManager: switches per second between two small shows.
#include "bench/allocation_counter.h"
#include "foundation/files/app_filesystem.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include "tests/shell/recording_display.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Two shows that keep a counter across switches and declare a property each.
const char* const SHOW_TEXT =
    "show:\nname:Show\ninfo:switched to and fro\ncode:~\n"
    "global _switches;\nglobal local;\n"
    "function onLoad() { if (_switches == null) _switches = 0; _switches++; local = _switches * 2; }\n"
    "function onShowStep() { local++; }\n"
    "~\n\nproperty:\nid:speed\nname:Speed\ntype:d 0 9 4\n\n";

// A simulator over folders of its own holding shows a and b, and a manager on its machine.
struct TwoShows {
  TwoShows() {
    resources.write("scripts/a.show", SHOW_TEXT);
    resources.write("scripts/b.show", SHOW_TEXT);
    parseAppOptions(app, {"zylos", "-d" + home.path(), "-D" + resources.path()});
    app.setup();
    simulator.init();
    commandCode.setParent(&simulator.getUserCode());
    commandCode.addObject(&display.param);
    manager = std::make_unique<ShowManager>(simulator, &commandCode, simulator.getVM());
  }
  ~TwoShows() {
    manager.reset();
    commandCode.setParent(nullptr);
  }
  TempDir home, resources;
  AppFilesystem app;
  Simulator simulator;
  RecordingDisplay display;
  VMCode commandCode;
  std::unique_ptr<ShowManager> manager;
};

// Each iteration is one switch: the old show's unload, the simulator reset,
// reading and compiling the new show, its globals kept.
void BM_ShowSwitch(benchmark::State& state) {
  TwoShows shows;
  const SString names[] = {SString("a"), SString("b")};
  int next = 0;
  uint64_t allocations = allocationCount();
  for (auto _ : state) {
    shows.manager->switchTo(names[next]);
    next ^= 1;
  }
  state.counters["switches_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations_per_switch"] =
      benchmark::Counter(double(allocationCount() - allocations) / double(state.iterations()));
}
BENCHMARK(BM_ShowSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
