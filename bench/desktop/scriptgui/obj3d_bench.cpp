// bench/desktop/scriptgui/obj3d_bench.cpp - Obj3D: empty objects made, added to a tree and placed per second from a script.
#include "desktop/scriptgui/obj3d.h"
#include "foundation/files/app_filesystem.h"
#include "foundation/param/param.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int OBJECTS = 10000;

// Each iteration: the script builds 10 000 objects under one root, then the root goes with its tree.
void BM_ObjectsAddedAndPlaced(benchmark::State& state) {
  TempDir home, resources;
  AppFilesystem app;
  parseAppOptions(app, {"zylos", "-d" + home.path(), "-D" + resources.path()});
  app.setup();
  Simulator simulator;
  simulator.init();
  VMCode classes(&simulator.getUserCode());
  classes.addObject(&Obj3D::getStaticParam());
  VMCode build(&classes,
               SString("var root = Obj3D.newEmpty();"
                       "for (var i = 0; i < 10000; i++) { var o = Obj3D.newEmpty(); root.add(o);"
                       " o.position = (i, 0, 0); }"));
  for (auto _ : state)
    if (!simulator.getVM().invoke(&build)) state.SkipWithError("the script failed");
  state.counters["objects_per_second"] =
      benchmark::Counter(double(state.iterations()) * OBJECTS, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObjectsAddedAndPlaced)->Unit(benchmark::kMillisecond);

}  // namespace
