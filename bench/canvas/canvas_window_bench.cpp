// bench/canvas/canvas_window_bench.cpp - drawing calls per second through nested canvas windows to a back-end that only counts them.
//
// Forwarding must not allocate: the allocations per call are reported.
#include "bench/allocation_counter.h"
#include "canvas/canvas_drawing_impl.h"
#include "canvas/canvas_window_container.h"
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Counts what reaches it, so the loop measures the forwarding alone.
struct CountingDrawing : CanvasDrawing_Impl {
  using CanvasDrawing_Impl::CanvasDrawing_Impl;
  void fillRect(int32_t, int32_t, int32_t, int32_t) override { calls++; }
  void fillRect(const CanvasPoint&, const CanvasPoint&) override { calls++; }
  void setClip(int32_t, int32_t, int32_t, int32_t) override { calls++; }
  void line(int32_t, int32_t, int32_t, int32_t) override { calls++; }
  int64_t calls = 0;
};

struct Case {
  const char* name;
  void (*call)(CanvasWindow& w, int i);
};

const Case cases[] = {
    {"FillRect", [](CanvasWindow& w, int i) { w.fillRect(i & 15, 2, 3, 4); }},
    {"FillRectPoint", [](CanvasWindow& w, int i) { w.fillRect(CanvasPoint{i & 15, 2}, CanvasPoint{3, 4}); }},
    {"SetClip", [](CanvasWindow& w, int i) { w.setClip((i & 15) - 4, -2, 50, 50); }},
    {"Line", [](CanvasWindow& w, int i) { w.line(i & 15, 0, 10, 10); }},
};

// Three windows nested in a root drawn by the counter.
void runCase(benchmark::State& state, const Case& c) {
  CanvasWindowContainer root, outer, middle;
  CanvasWindow inner;
  CountingDrawing counter(&root);
  root.setSize(800, 600);
  root.add(&outer);
  outer.add(&middle);
  middle.add(&inner);
  outer.x = middle.x = inner.x = 5;
  const uint64_t allocations = allocationCount();
  int i = 0;
  for (auto _ : state) c.call(inner, i++);
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_call"] =
      double(allocationCount() - allocations) / double(std::max<int64_t>(1, state.iterations()));
  benchmark::DoNotOptimize(counter.calls);
  middle.remove(&inner);
  outer.remove(&middle);
  root.remove(&outer);
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
