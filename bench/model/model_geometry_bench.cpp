// bench/model/model_geometry_bench.cpp - volume, area and voxels of a ball-and-stick body by sampling density.
#include "bench/model/bench_bodies.h"
#include "model/model.h"
#include "model/model_geometry_info.h"
#include <benchmark/benchmark.h>

namespace {

// Times three geometry estimates of one fixed body at sampling densities 1, 3 and 10. The
// registrations share a single function and differ only in the Measure they pass, so their times
// compare the estimates on the same Model.
enum Measure { VOLUME, AREA, VOXELS };

void estimate(benchmark::State& state, Measure measure) {
  double density = (double)state.range(0);
  // Built before the timed loop, so making the Model is not in the result.
  Model model(benchTree(10, 3), Model::SHAPETYPE_UNKNOWN);
  for (auto _ : state) {
    switch (measure) {
      case VOLUME: benchmark::DoNotOptimize(ModelGeometryInfo::estimateVolume(model, density)); break;
      case AREA: benchmark::DoNotOptimize(ModelGeometryInfo::estimateArea(model, density)); break;
      case VOXELS: benchmark::DoNotOptimize(ModelGeometryInfo::sampleVoxels(model, density)); break;
    }
  }
  // An item is one whole estimate, not one sample.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(estimate, Volume, VOLUME)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(estimate, Area, AREA)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(estimate, Voxels, VOXELS)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
