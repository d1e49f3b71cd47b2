// bench/canvas/perf_charts_bench.cpp - one simulation step with a checkpoint, with and without 20 creature and 20 statistics charts.
#include "bench/allocation_counter.h"
#include "bench/canvas/fixed_metrics_drawing.h"
#include "bench/sim/chain_genotype.h"
#include "canvas/canvas_window_container.h"
#include "canvas/creature_charts_manager.h"
#include "canvas/perform_chart_window.h"
#include "canvas/sim_stats_charts_manager.h"
#include "model/geno.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Compares the cost of a simulation step plus a checkpoint with no charts open and with 20 windows
// from each of two chart managers. One creature is built and handed to the creature manager, the
// windows are added, and only then does the timed loop start. Nothing is drawn inside the loop, so
// the difference between the cases is what the open charts add to stepping and checkpointing.
struct Case {
  const char* name;
  int charts;  // of each kind
};

const Case cases[] = {{"StepAndCheckpoint/NoCharts", 0}, {"StepAndCheckpoint/20CreatureAnd20StatsCharts", 20}};

void runCase(benchmark::State& state, const Case& c) {
  Simulator simulator;
  LiveLibrary& populations = simulator.getPopulations();
  Creature* creature = populations.createFromGeno(Geno(chainGenotype(10, 5, 5)), populations.getPopulation(0), 0);
  if (!creature) {
    state.SkipWithError("the creature cannot be built");
    return;
  }
  CanvasWindowContainer container;
  FixedMetricsDrawing backEnd(&container);
  container.setSize(1200, 900);
  auto* creatureCharts = new CreatureChartsManager(simulator);
  auto* statsCharts = new SimStatsChartsManager(simulator);
  // The managers come from plain new and are not deleted here; these script objects stay in scope
  // until the function returns, and are destroyed before the container and the simulator.
  ExtObject keepCreatureCharts = creatureCharts->scriptObject(), keepStatsCharts = statsCharts->scriptObject();
  creatureCharts->setContainer(&container);
  statsCharts->setContainer(&container);
  creatureCharts->setCreature(creature);
  for (int i = 0; i < c.charts; i++) {
    // The index wraps round, so a list shorter than the chart count is reused: with 3 entries,
    // windows 0, 3 and 6 show the same one.
    creatureCharts->addWindow(
        new PerformChartWindow(creatureCharts->chartable[size_t(i) % creatureCharts->chartable.size()]));
    // With an empty list the modulo below would divide by zero, so no statistics window is added
    // then.
    if (!statsCharts->chartable.empty())
      statsCharts->addWindow(
          new PerformChartWindow(statsCharts->chartable[size_t(i) % statsCharts->chartable.size()]));
  }
  const uint64_t allocations = allocationCount();
  for (auto _ : state) {
    simulator.step();
    simulator.checkpoint(ExtValue());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_step"] =
      double(allocationCount() - allocations) / double(std::max<int64_t>(1, state.iterations()));
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
