// bench/model/similarity/simil_measures_bench.cpp - genotype comparisons per second by body size, for each graph measure.
#include "model/geno.h"
#include "model/similarity/simil_measure_greedy.h"
#include "model/similarity/simil_measure_hungarian.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A tree of n Parts: Part i hangs from Part (i * seed) % i, one unit further
// along a direction that turns with i, so bodies of one size differ by seed.
Geno tree(int n, int seed) {
  std::string f0 = "//0\n";
  std::vector<double> x(n), y(n), z(n);
  for (int i = 1; i < n; i++) {
    int parent = (i * seed) % i;
    x[i] = x[parent] + (i % 3 == 0);
    y[i] = y[parent] + (i % 3 == 1);
    z[i] = z[parent] + (i % 3 == 2);
  }
  for (int i = 0; i < n; i++)
    f0 += "p:" + std::to_string(x[i]) + "," + std::to_string(y[i]) + "," + std::to_string(z[i]) + "\n";
  for (int i = 1; i < n; i++) f0 += "j:" + std::to_string((i * seed) % i) + "," + std::to_string(i) + "\n";
  for (int i = 0; i < n; i += 3) f0 += "n:p=" + std::to_string(i) + "\n";
  return Geno(SString(f0.c_str()));
}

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
  Geno a = tree(parts, 3), b = tree(parts, 5);
  SimilMeasureHungarian optimal;
  SimilMeasureGreedy greedy;
  SimilMeasureMDSBased& measure = c.greedy ? static_cast<SimilMeasureMDSBased&>(greedy) : optimal;
  measure.settings.geometryWeight = c.geometryWeight;
  for (auto _ : state) {
    double d = measure.evaluateDistance(&a, &b);
    if (d < 0) state.SkipWithError("the benchmark bodies must be valid");
    benchmark::DoNotOptimize(d);
  }
  state.SetItemsProcessed(state.iterations());
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) {
    auto* b = benchmark::RegisterBenchmark(c.name, compare, c)->Arg(5)->Arg(20)->Arg(50);
    if (!c.greedy && c.geometryWeight == 0) b->Arg(200);  // the solver grows with the cube of the Parts
  }
  return true;
}();

}  // namespace
