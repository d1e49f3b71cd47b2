// bench/canvas/neuro_diagram_bench.cpp - frames per second of a live network diagram of 200 neurons and 1 000 links, with allocations per frame.
//
// A frame is what the desktop does per simulation step shown: the step (the
// diagram's probes sample in its callback) and a draw of the whole canvas.
#include "bench/allocation_counter.h"
#include "bench/canvas/fixed_metrics_drawing.h"
#include "canvas/canvas_window_container.h"
#include "canvas/color_defs.h"
#include "canvas/neuro_diagram.h"
#include "model/geno.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include <benchmark/benchmark.h>
#include <random>
#include <string>

namespace {

constexpr int kNeurons = 200, kInputsEach = 5;

struct Case {
  const char* name;
  bool step;    // run a simulation step before each draw
  int probes;   // opened on the first neurons
};

const Case cases[] = {
    {"LiveFrame", true, 0},
    {"LiveFrame/FourProbes", true, 4},
    {"DrawOnly", false, 0},
};

// One Part, then neurons fed by inputs drawn with a fixed seed.
std::string networkGenotype() {
  std::mt19937 random(7);
  std::string f0 = "//0\np:\n";
  for (int i = 0; i < kNeurons; i++) f0 += "n:d=N\n";
  for (int i = 0; i < kNeurons; i++)
    for (int j = 0; j < kInputsEach; j++) f0 += "c:" + std::to_string(i) + ", " + std::to_string(random() % kNeurons) + "\n";
  return f0;
}

void runCase(benchmark::State& state, const Case& c) {
  Simulator simulator;
  LiveLibrary& populations = simulator.getPopulations();
  Creature* creature = populations.createFromGeno(Geno(SString(networkGenotype().c_str())), populations.getPopulation(0), 0);
  if (!creature) {
    state.SkipWithError("the creature cannot be built");
    return;
  }
  ColorDefs colors;
  colors.setDefaults();
  CanvasWindowContainer root;
  FixedMetricsDrawing drawing(&root);
  NeuroDiagram diagram(&colors);
  root.setSize(800, 600);
  root.add(&diagram);
  diagram.setSize(800, 600);
  diagram.showCreature(creature);
  root.draw();  // lays the symbols out, so the probes open where they are seen
  for (int i = 0; i < c.probes; i++) diagram.openProbe(i);
  for (int i = 0; i < 10; i++) {
    simulator.step();
    root.draw();
  }
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    if (c.step) simulator.step();
    root.draw();
  }
  const uint64_t after = allocationCount();
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(double(after - before) / double(state.iterations()));
  state.counters["lines_per_frame"] = benchmark::Counter(double(drawing.calls) / double(state.iterations() + 11));
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
