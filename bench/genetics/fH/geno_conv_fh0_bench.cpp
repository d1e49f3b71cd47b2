// bench/genetics/fH/geno_conv_fh0_bench.cpp - fH to f0 conversions per second, by stick count.
#include "genetics/fH/geno_conv_fh0.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Sticks at spread points of three dimensions, with a neuron and a connection per five sticks.
SString handleGenotype(int sticks) {
  std::string text = "3\n";
  auto coordinate = [](int i, int k) { return std::to_string(((i * 37 + k * 11) % 200) / 100.0 - 1.0); };
  for (int i = 0; i < sticks; i++) {
    text += "j:";
    for (int k = 0; k < 6; k++) text += (k ? ", " : "") + coordinate(i, k);
    text += "\n";
    if (i % 5 == 0) text += "n:" + coordinate(i, 1) + ", " + coordinate(i, 2) + "\nc:" + coordinate(i, 3) + "\n";
  }
  return SString(text.c_str());
}

void fHToF0(benchmark::State& state) {
  SString genes = handleGenotype((int)state.range(0));
  GenoConv_fH0 converter;
  for (auto _ : state) {
    SString f0 = converter.convert(genes, nullptr, false);
    if (f0.len() == 0) state.SkipWithError("the benchmark genotype must convert");
    benchmark::DoNotOptimize(f0.c_str());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(fHToF0)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
