// bench/genetics/fF/geno_conv_ff0_bench.cpp - fF to f0s conversions per second, by chamber count.
#include "genetics/fF/geno_conv_ff0.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Only the first of the ten numbers varies, so the two sizes differ in chamber count alone. The
// item rate counts whole conversions, not chambers, and an empty result marks the run as failed.
void fFToF0s(benchmark::State& state) {
  int chambers = (int)state.range(0);
  SString genes((std::to_string(chambers) + ", 0.1, 0.12, 0.1, 1.05, 1.08, 1.03, 0.4, 0.3, 0.2").c_str());
  GenoConv_fF0 converter;
  for (auto _ : state) {
    SString f0s = converter.convert(genes, nullptr, false);
    if (f0s.len() == 0) state.SkipWithError("the benchmark shell must convert");
    benchmark::DoNotOptimize(f0s.c_str());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(fFToF0s)->Arg(6)->Arg(15)->Unit(benchmark::kMillisecond);
