// bench/model/model_symmetry_bench.cpp - the time of a symmetry search by the number of Joints.
#include "bench/model/bench_bodies.h"
#include "model/model.h"
#include "model/model_symmetry.h"
#include <benchmark/benchmark.h>

namespace {

// Times a symmetry search over bodies of 5, 20 and 50 Joints, with the Model built once outside
// the timed loop.
void search(benchmark::State& state) {
  int joints = (int)state.range(0);
  Model model(benchTree(joints + 1, 3), Model::SHAPETYPE_UNKNOWN);
  // A tree of n + 1 Parts has n Joints: 20 Joints need 21 Parts.
  if (model.getJointCount() != joints) state.SkipWithError("the benchmark body must be valid");
  for (auto _ : state)
    benchmark::DoNotOptimize(ModelSymmetry::findSymmetry(model, nullptr, nullptr, nullptr, nullptr, 0, 0, 0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(search)->Name("CalculateSymmetry")->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
