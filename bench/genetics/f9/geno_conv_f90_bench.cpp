// bench/genetics/f9/geno_conv_f90_bench.cpp - f9 to f0 conversions per second, by genotype length (must grow linearly).
#include "genetics/f9/geno_conv_f90.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

// n letters of a fixed pseudo-random walk: it wanders off and comes back, so
// it both visits new grid points and walks known edges again.
std::string randomWalk(int n) {
  std::string genes;
  uint32_t state = 12345;
  for (int i = 0; i < n; i++) {
    state = state * 1664525u + 1013904223u;
    genes += GenoConv_f90::kLetters[(state >> 16) % 6];
  }
  return genes;
}

void f9ToF0(benchmark::State& state, bool withMap) {
  int letters = (int)state.range(0);
  SString genes(randomWalk(letters).c_str());
  GenoConv_f90 converter;
  for (auto _ : state) {
    MultiMap map;
    SString f0 = converter.convert(genes, withMap ? &map : nullptr, false);
    if (f0.len() == 0) state.SkipWithError("the benchmark walk must convert");
    benchmark::DoNotOptimize(f0.c_str());
  }
  state.SetItemsProcessed(state.iterations() * letters);
  state.SetComplexityN(letters);
}

void f9ToF0(benchmark::State& state) { f9ToF0(state, false); }
void f9ToF0WithMap(benchmark::State& state) { f9ToF0(state, true); }

}  // namespace

BENCHMARK(f9ToF0)->Arg(100)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(f9ToF0WithMap)->Arg(100)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
