// bench/sim/population_step_bench.cpp - population steps per second under Kinetrel, with allocations per step.
//
// Spread-out 10-part creatures and crowded one-part bodies, with and without an empty population Step handler.
#include "bench/allocation_counter.h"
#include "bench/sim/chain_genotype.h"
#include "model/geno.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include <benchmark/benchmark.h>

namespace {

struct Case {
  const char* name;
  int creatures;
  int partsEach;    // a chain along x, 0.5 apart
  double spacing;   // between neighbouring creatures on a square lattice
  bool stepHandler;
};

const Case cases[] = {
    {"TenPartCreatures", 100, 10, 8, false},
    {"TenPartCreatures/StepHandler", 100, 10, 8, true},
    {"CrowdedBodies", 500, 1, 0.4, false},
    {"CrowdedBodies/StepHandler", 500, 1, 0.4, true},
};

void runCase(benchmark::State& state, const Case& c) {
  Simulator simulator;
  if (c.stepHandler) simulator.getExpdefCode().setSource(SString("function onLivecreaturesStep(c) {}"));
  int side = 1;
  while (side * side < c.creatures) side++;
  simulator.getWorld().setSize(side * c.spacing + 10);
  LiveLibrary& populations = simulator.getPopulations();
  LiveGroup* group = populations.getPopulation(0);
  for (int i = 0; i < c.creatures; i++) {
    double x = 5 + (i % side) * c.spacing, y = 5 + (i / side) * c.spacing;
    if (!populations.createFromGeno(Geno(chainGenotype(c.partsEach, x, y)), group, 0)) {
      state.SkipWithError("a creature cannot be built");
      return;
    }
  }
  if (c.stepHandler && !group->bindHandler(LiveGroup::EVENT_STEP)) {
    state.SkipWithError("the Step handler is not defined");
    return;
  }
  for (int i = 0; i < 50; i++) simulator.step();  // past the landing, the lists at their size
  uint64_t before = allocationCount();
  for (auto _ : state) simulator.step();
  uint64_t after = allocationCount();
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(after - before) / state.iterations());
  state.counters["creatures"] = group->getMemberCount();
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
