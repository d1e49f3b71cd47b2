// bench/neuro/visual_motor_memory_bench.cpp - one error evaluation of a visual-motor memory, the optimiser's inner step.
#include "bench/allocation_counter.h"
#include "foundation/math/random_generator.h"
#include "neuro/visual_motor_memory.h"
#include <benchmark/benchmark.h>

namespace {

// examples recorded images of `lines` lines each, two kernel functions over all four feature components.
void memoryEvaluate(benchmark::State& state) {
  int examples = (int)state.range(0), lines = (int)state.range(1);
  getRandomGenerator().setSeed(1);
  VisualMotorMemory memory(0, ImageFeature::kComponents);
  memory.getFunctions().addFunction();
  memory.getFunctions().addFunction();
  memory.getFunctions().randomize();
  RandomGenerator& random = getRandomGenerator();
  for (int e = 0; e < examples; e++) {
    VisualSnapshot s;
    for (int k = 0; k < lines; k++)
      s.features.emplace_back(random.randomUniform(-1, 1), random.randomUniform(-1, 1), random.randomUniform(-1, 1),
                              random.randomUniform(-1, 1));
    s.move.values.push_back(random.randomUniform(-1, 1));
    memory.examples.push_back(s);
  }
  memory.evaluate();
  uint64_t before = allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(memory.evaluate());
  state.counters["allocs_per_evaluation"] =
      benchmark::Counter((double)(allocationCount() - before) / (double)state.iterations());
  state.SetItemsProcessed(state.iterations() * examples * lines);
}

}  // namespace

BENCHMARK(memoryEvaluate)->ArgsProduct({{10, 100}, {1, 10}});
