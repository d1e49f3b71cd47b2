// bench/cli/pov_export_bench.cpp - POV-Ray scene export: time per scene and bytes per creature.
//
// Identical creatures share their settings blocks, so their scenes stay small;
// creatures that differ in every colour show the cost of full blocks.
#include "cli/pov_export.h"
#include "model/geno.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/camera/simple_camera.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

struct Case {
  const char* name;
  int creatures;
  bool sameColours;
};

const Case cases[] = {
    {"IdenticalCreatures", 200, true},
    {"ColouredCreatures", 200, false},
};

// Three parts in a row with a neuron, all parts in one colour.
SString creature(double x, double y, double red) {
  SString text;
  text.sprintf("//0\np:%g,%g,0.1,vr=%g\np:%g,%g,0.1,vr=%g\np:%g,%g,0.1,vr=%g\nj:0,1\nj:1,2\nn:p=0,d=N\n", x, y, red,
               x + 0.5, y, red, x + 1, y, red);
  return text;
}

void runCase(benchmark::State& state, const Case& c) {
  TempDir temp;
  AppFilesystem app;  // the file layer the exporter writes through
  parseAppOptions(app, {"bench", "-d" + temp / "home", "-D" + temp.path()});
  app.setup();
  Simulator simulator;
  SimpleCamera camera;
  POVExport exporter(&simulator, &simulator.stepCallbacks, &camera);
  exporter.outputDirectory = temp.path().c_str();
  simulator.getWorld().setSize(100);
  LiveLibrary& populations = simulator.getPopulations();
  LiveGroup* group = populations.getPopulation(0);
  for (int i = 0; i < c.creatures; i++) {
    double red = c.sameColours ? 0.5 : (i % 100) / 100.0;
    if (!populations.createFromGeno(Geno(creature(5 + (i % 20) * 4, 5 + (i / 20) * 4, red)), group, 0)) {
      state.SkipWithError("a creature cannot be built");
      return;
    }
  }
  for (auto _ : state) exporter.saveScene();
  auto bytes = std::filesystem::file_size(exporter.lastSceneFileName.c_str());
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_creature"] = static_cast<double>(bytes) / c.creatures;
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
