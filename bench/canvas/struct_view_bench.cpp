// bench/canvas/struct_view_bench.cpp - frames per second of a structure view of a 200-part model with neurons and connections.
#include <benchmark/benchmark.h>

#include "bench/canvas/fixed_metrics_drawing.h"
#include "bench/sim/chain_genotype.h"
#include "canvas/color_defs.h"
#include "canvas/struct_view.h"
#include "model/geno.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"

namespace {

// A neuron on every part, each fed by the one on the part before.
SString chainWithBrain(int parts) {
  SString text = chainGenotype(parts, 0, 0);
  for (int i = 0; i < parts; i++) {
    SString line;
    line.sprintf("n:p=%d\n", i);
    text += line;
  }
  for (int i = 1; i < parts; i++) {
    SString line;
    line.sprintf("c:%d,%d\n", i, i - 1);
    text += line;
  }
  return text;
}

void StructViewFrame200(benchmark::State& state) {
  Simulator simulator;
  ColorDefs colors;
  StructView view(*simulator.getPopulations().getPopulation(0), &colors);
  FixedMetricsDrawing out(&view);
  view.resize(800, 600);
  const Geno genotype(chainWithBrain(200));
  if (view.setGeno(&genotype) != 0) {
    state.SkipWithError("the body cannot be built");
    return;
  }
  for (auto _ : state) {
    view.animate();
    view.draw();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["neurons"] = view.getModel()->getNeuroCount();
}

}  // namespace

BENCHMARK(StructViewFrame200);
