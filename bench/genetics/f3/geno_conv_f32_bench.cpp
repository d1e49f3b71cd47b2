// bench/genetics/f3/geno_conv_f32_bench.cpp - f3 to f2 to f0 conversions per second by element count (the f2 part tree is cubic).
#include "genetics/f2/geno_conv_f20.h"
#include "genetics/f3/geno_conv_f32.h"
#include "model/neuro_class_library.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

// n genes of pseudo-random letters in 3 dimensions, each one element: mostly
// joints, some neurons and connections.
std::string randomGenes(int n) {
  std::string genes = "3\n";
  uint32_t state = 4321;
  auto letter = [&](char from, int range) {
    state = state * 1664525u + 1013904223u;
    return (char)(from + (state >> 16) % range);
  };
  for (int i = 0; i < n; i++) {
    genes += "aa";
    int kind = i % 5;
    genes += kind < 3 ? letter('b', 8) : (kind == 3 ? letter('j', 8) : letter('r', 8));
    for (int c = 0; c < 6 + 8; c++) genes += letter('b', 24);
    genes += "zz";
  }
  return genes;
}

void f3ToF0(benchmark::State& state) {
  NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  int elements = (int)state.range(0);
  SString genes(randomGenes(elements).c_str());
  GenoConv_f32 f32;
  GenoConv_f20 f20;
  for (auto _ : state) {
    SString f2 = f32.convert(genes, nullptr, false);
    SString f0 = f20.convert(f2, nullptr, false);
    if (f0.len() == 0) state.SkipWithError("the benchmark genes must convert");
    benchmark::DoNotOptimize(f0.c_str());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetComplexityN(elements);
}

}  // namespace

BENCHMARK(f3ToF0)->Arg(5)->Arg(20)->Arg(50)->Complexity()->Unit(benchmark::kMicrosecond);
