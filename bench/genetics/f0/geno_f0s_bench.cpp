// bench/genetics/f0/geno_f0s_bench.cpp - f0s mutations per second (the distance repair included), by Part count.
#include "foundation/math/random_generator.h"
#include "genetics/f0/geno_f0s.h"
#include "model/neuro_class_library.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// n touching Parts in a row, the shapes taking turns, each fixed to the one before.
std::string solidChain(int n) {
  std::string f0;
  for (int i = 0; i < n; i++) f0 += "p:" + std::to_string(2 * i) + ",sh=" + std::to_string(1 + i % 3) + "\n";
  for (int i = 0; i + 1 < n; i++) f0 += "j:" + std::to_string(i) + "," + std::to_string(i + 1) + ",sh=1\n";
  return f0;
}

// Mutates the same parent every time, so the body size stays put; failed draws count too.
void f0sMutation(benchmark::State& state) {
  getRandomGenerator().setSeed(3);
  NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  Geno_f0s ops;
  std::string parent = solidChain((int)state.range(0));
  for (auto _ : state) {
    char* g = GenoOperators::newText(parent.c_str());
    float chg;
    int method;
    benchmark::DoNotOptimize(ops.mutate(g, chg, method));
    GenoOperators::freeText(g);
  }
  NeuroClassLibrary::current().resetActiveFlags();
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(f0sMutation)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);
