// bench/desktop/app/menu_rebuild_bench.cpp - rebuilds and reloads per second of a menu over a 200-field property table.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/app/param_menu_model.h"
#include "desktop/app/refreshable_menu_table.h"
#include "foundation/param/mutable_param.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr int FIELDS = 200;

void rebuildAndReload(benchmark::State& state) {
  ensureBenchWindow();
  MutableParam param("Bench", "Main", 1);
  // One of each row kind in turn: switch, integer, choice, number, text, action.
  const char* types[] = {"d 0 1", "d 0 5", "d 0 2 ~a~b~c", "f 0 1", "s", "p()"};
  for (int i = 0; i < FIELDS; i++) {
    const std::string id = "field" + std::to_string(i);
    param.addProperty(nullptr, id.c_str(), types[i % 6], id.c_str());
  }
  auto model = std::make_shared<ParamMenuModel>(&param, -1, nullptr, nullptr);
  auto* table = new RefreshableMenuTable(model, nullptr, "bench", "Bench");
  table->setRect(0, 0, 320, 480);
  table->layoutChildren();
  for (auto _ : state) {
    table->markDirty();
    RefreshableMenuTable::refreshAll();
    table->layoutChildren();
  }
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(model->count());
  table->decref();
}

BENCHMARK(rebuildAndReload)->Name("RefreshableMenuTable/RebuildAndReload200Fields")->Unit(benchmark::kMicrosecond);

}  // namespace
