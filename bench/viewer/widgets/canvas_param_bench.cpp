// bench/viewer/widgets/canvas_param_bench.cpp - rebuilds per second of the property editor over a table the size of a visual style's, with allocations per build.
#include "bench/allocation_counter.h"
#include "canvas/canvas_window_container.h"
#include "foundation/param/mutable_param.h"
#include "viewer/widgets/canvas_param.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// About fifteen style fields (switches, name lists, numbers, texts, procedures) plus ten style properties.
const char* const TYPES[] = {"d 0 1", "d 0 2~PPM~JPEG", "d 0 100 15", "f 0 1", "s 0 0~standard~blob~wire",
                             "s", "p()", "d 0 1", "d 0 3~a~b~c~d", "f", "d", "s 1", "d 0 1", "p()", "d 0 255"};

void build(benchmark::State& state) {
  MutableParam table("VisualStyle", "Style", 1);
  int n = 0;
  for (const char* type : TYPES) {
    const std::string id = "field" + std::to_string(n++);
    table.addProperty(nullptr, id.c_str(), type, id.c_str());
  }
  for (int i = 0; i < 10; i++) {
    const std::string id = "style_property" + std::to_string(i);
    table.addProperty(nullptr, id.c_str(), i % 2 ? "d 0 1" : "f 0 10 1", id.c_str());
  }
  CanvasWindowContainer root;
  CanvasParam panel;
  panel.setObject(&table);
  panel.edited = &table;
  panel.popupOwner = &root;
  root.add(&panel);
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = allocationCount();
    panel.build();
    benchmark::DoNotOptimize(panel.getMinSize());
    allocations += allocationCount() - before;
  }
  state.counters["builds"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/build"] = double(allocations) / double(state.iterations());
  root.remove(&panel);
}
BENCHMARK(build);

}  // namespace
