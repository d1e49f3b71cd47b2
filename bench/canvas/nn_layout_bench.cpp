// bench/canvas/nn_layout_bench.cpp - "Smart" layouts of random networks and of long chains, time per neuron.
//
// The time per neuron should stay nearly flat from 100 to 10 000 neurons.
#include "canvas/nn_layout.h"
#include "tests/canvas/array_layout_state.h"
#include <benchmark/benchmark.h>
#include <random>

namespace {

struct Case {
  const char* name;
  std::vector<std::vector<int>> (*network)(int n);
};

const Case cases[] = {
    {"SmartRandom",
     [](int n) {
       std::mt19937 random(3);
       return randomNetwork(n, random);
     }},
    {"SmartChain",
     [](int n) {
       std::vector<std::vector<int>> inputs(static_cast<size_t>(n));
       for (int i = 1; i < n; i++) inputs[size_t(i)] = {i - 1};
       return inputs;
     }},
};

void runCase(benchmark::State& state, const Case& c) {
  const int n = int(state.range(0));
  ArrayLayoutState layout(c.network(n));
  for (auto _ : state) layoutSmart(layout);
  state.SetItemsProcessed(state.iterations() * n);
  benchmark::DoNotOptimize(layout.rects.data());
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c)->Arg(100)->Arg(1000)->Arg(10000);
  return true;
}();

}  // namespace
