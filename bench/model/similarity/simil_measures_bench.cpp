// bench/model/similarity/simil_measures_bench.cpp - genotype comparisons per second by body size, for each graph measure.
#include "bench/model/bench_bodies.h"
#include "model/geno.h"
#include "model/similarity/simil_measure_greedy.h"
#include "model/similarity/simil_measure_hungarian.h"
#include <benchmark/benchmark.h>

namespace {

// Times genotype comparison by two measures, each with and without a geometry weight. Each row of
// the table becomes one registered benchmark on pairs of bodies of equal size, and the shared
// function picks the measure from its row.
struct Case {
  const char* name;
  bool greedy;
  double geometryWeight;  // 0: no alignment
};

const Case cases[] = {
    {"Optimal", false, 0},
    {"OptimalAligned", false, 1},
    {"Greedy", true, 0},
    {"GreedyAligned", true, 1},
};

void compare(benchmark::State& state, const Case& c) {
  int parts = (int)state.range(0);
  Geno a = benchTree(parts, 3), b = benchTree(parts, 5);
  SimilMeasureHungarian optimal;
  SimilMeasureGreedy greedy;
  // The cast gives both sides of ?: a common base type, so measure refers to the chosen object
  // itself and the weight set below reaches it.
  SimilMeasureMDSBased& measure = c.greedy ? static_cast<SimilMeasureMDSBased&>(greedy) : optimal;
  measure.settings.geometryWeight = c.geometryWeight;
  for (auto _ : state) {
    double d = measure.evaluateDistance(&a, &b);
    if (d < 0) state.SkipWithError("the benchmark bodies must be valid");
    benchmark::DoNotOptimize(d);
  }
  state.SetItemsProcessed(state.iterations());
}

// Initialising this constant runs the registration, so no macro is needed per row.
[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) {
    auto* b = benchmark::RegisterBenchmark(c.name, compare, c)->Arg(5)->Arg(20)->Arg(50);
    if (!c.greedy && c.geometryWeight == 0) b->Arg(200);  // the solver grows with the cube of the Parts
  }
  return true;
}();

}  // namespace
