// bench/neuro/neuro_net_impl_bench.cpp - neural steps of networks of standard neurons, with and without noise.
#include "bench/allocation_counter.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"
#include "tests/model/model_test_support.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// n standard neurons in a ring, each also fed by one constant.
std::string ring(int n) {
  // The constant is written first and takes index 0, so the ring neurons are 1 to n.
  std::string f0 = "p:\nn:d=*\n";
  for (int i = 0; i < n; i++) f0 += "n:d=N\n";
  for (int i = 0; i < n; i++) {
    // Adding n - 1 before the remainder closes the ring: with n = 10, i = 0 gives self 1 and
    // previous 1 + 9 % 10 = 10, and i = 1 gives self 2 and previous 1.
    int self = 1 + i, previous = 1 + (i + n - 1) % n;
    f0 += "c:" + std::to_string(self) + ", " + std::to_string(previous) + ", 0.7\n";
    f0 += "c:" + std::to_string(self) + ", 0, 0.3\n";
  }
  return f0;
}

void neuronSteps(benchmark::State& state) {
  int n = (int)state.range(0);
  NeuroFactory factory;
  factory.registerStandardImplementations();
  NeuroNetConfig config(&factory);
  config.randinit = 0;
  config.nnoise = state.range(1) ? 0.01 : 0;
  auto model = modelFromF0(ring(n));
  NeuroNetImpl* net = new NeuroNetImpl(*model, config);
  // One step before counting keeps allocations made only by a first step out of the average.
  net->simulateStep();
  uint64_t before = allocationCount();
  for (auto _ : state) net->simulateStep();
  state.counters["allocs_per_step"] =
      benchmark::Counter((double)(allocationCount() - before) / (double)state.iterations());
  // An item is one neuron updated once, so sizes can be compared.
  state.SetItemsProcessed(state.iterations() * n);
  state.SetLabel(state.range(1) ? "noise" : "no noise");
}

}  // namespace

BENCHMARK(neuronSteps)->ArgsProduct({{10, 100, 1000}, {0, 1}});
