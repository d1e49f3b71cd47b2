// bench/model/model_bench.cpp - f0 text to a validated Model, by body size.
#include "model/model.h"
#include "tests/model/model_test_support.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// The f0 text of a chain of n Parts with sensors and muscles (stamina 0.5).
std::string chainBody(int n) { return "//0\n" + f0SensorMuscleChain(n, ", stam=0.5"); }

void f0ToValidModel(benchmark::State& state) {
  int parts = (int)state.range(0);
  Geno genotype(SString(chainBody(parts).c_str()));
  for (auto _ : state) {
    Model m(genotype, Model::SHAPETYPE_UNKNOWN);
    if (!m.isValid()) state.SkipWithError("the benchmark body must be valid");
    benchmark::DoNotOptimize(m.getPartCount());
  }
  state.SetItemsProcessed(state.iterations() * parts);
  state.SetComplexityN(parts);
}

}  // namespace

BENCHMARK(f0ToValidModel)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);
