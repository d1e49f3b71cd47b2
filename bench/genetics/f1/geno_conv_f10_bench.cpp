// bench/genetics/f1/geno_conv_f10_bench.cpp - f1 to f0 conversions per second, by stick count.
#include "genetics/f1/geno_conv_f10.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// n sticks: a chain that forks into two branches every tenth stick, with a
// neuron (fed by the one before) and a muscle on every fifth, and modifiers on the way.
std::string branchingBody(int n) {
  std::string f1;
  int open = 0;
  for (int i = 0; i < n; i++) {
    if (i % 10 == 9 && i + 1 < n) {
      f1 += "(X,";
      open++;
      continue;
    }
    f1 += (i % 3 == 0) ? "LcX" : "rX";
    if (i % 5 == 0) f1 += i == 0 ? "[N]" : "[N,-1:0.5][@]";
  }
  f1 += std::string((size_t)open, ')');
  return f1;
}

void f1ToF0(benchmark::State& state) {
  int sticks = (int)state.range(0);
  SString genes(branchingBody(sticks).c_str());
  GenoConv_f10 converter;
  for (auto _ : state) {
    SString f0 = converter.convert(genes, nullptr, false);
    if (f0.len() == 0) state.SkipWithError("the benchmark body must convert");
    benchmark::DoNotOptimize(f0.c_str());
  }
  state.SetItemsProcessed(state.iterations() * sticks);
  state.SetComplexityN(sticks);
}

}  // namespace

BENCHMARK(f1ToF0)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);
