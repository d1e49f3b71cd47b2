// bench/canvas/dyna_chart_bench.cpp - DynaChart: one added value and a redraw of a 1 000-pixel chart, per second.
#include "bench/allocation_counter.h"
#include "bench/canvas/fixed_metrics_drawing.h"
#include "canvas/dyna_chart.h"
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Fills a chart with 20 000 values, then times one further add and one redraw per iteration, at
// two settings of the chart's scale. The attached back-end only counts calls, so no real drawing
// enters the time.
struct Case {
  const char* name;
  int scale;
};

const Case cases[] = {{"DynaChartAddDraw/scale1", 1}, {"DynaChartAddDraw/scale20", 20}};

void runCase(benchmark::State& state, const Case& c) {
  DynaChart chart;
  FixedMetricsDrawing counter(&chart);
  chart.resize(1000, 200);
  chart.scale = c.scale;
  for (int i = 0; i < 20000; i++) chart.add(i % 97);  // a full ring
  // Read after the fill, so allocations made while setting up stay out of the per-call figure.
  const uint64_t allocations = allocationCount();
  int i = 0;
  for (auto _ : state) {
    chart.add(i++ % 97);
    chart.draw();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_call"] =
      double(allocationCount() - allocations) / double(std::max<int64_t>(1, state.iterations()));
  benchmark::DoNotOptimize(counter.calls);
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
