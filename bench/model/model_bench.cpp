// bench/model/model_bench.cpp - f0 text to a validated Model, by body size.
#include "model/model.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A chain of n Parts 1 apart, every Joint carrying a muscle and a sensor on
// every Part, each muscle driven by the sensor before it.
std::string chainBody(int n) {
  std::string f0 = "//0\n";
  for (int i = 0; i < n; i++) f0 += "p:" + std::to_string(i) + ", fr=0.5\n";
  for (int i = 0; i + 1 < n; i++) f0 += "j:" + std::to_string(i) + ", " + std::to_string(i + 1) + ", stam=0.5\n";
  for (int i = 0; i < n; i++) f0 += "n:p=" + std::to_string(i) + ", d=T\n";
  for (int i = 0; i + 1 < n; i++) f0 += "n:j=" + std::to_string(i) + ", d=\"|:p=0.25,r=1\"\n";
  for (int i = 0; i + 1 < n; i++) f0 += "c:" + std::to_string(n + i) + ", " + std::to_string(i) + ", 0.5\n";
  return f0;
}

void f0ToValidModel(benchmark::State& state) {
  int parts = (int)state.range(0);
  Geno genotype(SString(chainBody(parts).c_str()));
  for (auto _ : state) {
    Model m(genotype, Model::SHAPETYPE_UNKNOWN);
    if (!m.isValid()) state.SkipWithError("the benchmark body must be valid");
    benchmark::DoNotOptimize(m.getPartCount());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetComplexityN(parts);
}

}  // namespace

BENCHMARK(f0ToValidModel)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
