// bench/model/similarity/simil_measure_distribution_bench.cpp - distribution comparisons per second, and the EMD alone.
#include "bench/model/bench_bodies.h"
#include "model/similarity/emd.h"
#include "model/similarity/simil_measure_distribution.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// Times a whole distribution comparison of two genotypes and, apart from it, the transport
// distance between two plain histograms. The second feeds emd two sets of weights over shared bin
// centres, so no genotype or Model work is in its time.
void compare(benchmark::State& state) {
  int parts = (int)state.range(0);
  Geno a = benchTree(parts, 3), b = benchTree(parts, 5);
  SimilMeasureDistribution measure;
  for (auto _ : state) {
    double d = measure.evaluateDistance(&a, &b);
    if (d < 0) state.SkipWithError("the benchmark bodies must be valid");
    benchmark::DoNotOptimize(d);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(compare)->Name("DistributionCompare")->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

float absolute(double a, double b) { return (float)std::fabs(a - b); }

// Two histograms of the given bins with weights that cross each other.
void transport(benchmark::State& state) {
  int bins = (int)state.range(0);
  std::vector<double> centres(bins);
  std::vector<float> first(bins), second(bins);
  float sum1 = 0, sum2 = 0;
  for (int i = 0; i < bins; i++) {
    // Middles of equal bins on 0 to 1: with 16 bins the first is 0.5 / 16 = 0.03125, the last 15.5
    // / 16 = 0.96875.
    centres[i] = (i + 0.5) / bins;
    // The added 1 keeps the weights from going negative.
    sum1 += first[i] = (float)(1 + std::sin(i * 0.37));
    sum2 += second[i] = (float)(1 + std::cos(i * 0.23));
  }
  // Dividing by the sums gives both histograms a total weight of about 1.
  for (int i = 0; i < bins; i++) {
    first[i] /= sum1;
    second[i] /= sum2;
  }
  EmdSignature a{bins, centres.data(), first.data()}, b{bins, centres.data(), second.data()};
  for (auto _ : state) benchmark::DoNotOptimize(emd(a, b, absolute));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(transport)->Name("Emd")->Arg(16)->Arg(128)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
