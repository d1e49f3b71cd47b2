// bench/desktop/gui/table/gui_table_bench.cpp - frames of a 100000-row table scrolling through its rows, and the cells it makes doing so.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table.h"
#include "desktop/render/gl/glc_target.h"
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

constexpr int kWidth = 128, kHeight = 400;
constexpr int kRows = 100000;

// Coloured rows; a reused cell only changes its colour.
class ColourRows : public GUICellHandler {
 public:
  int count() override { return kRows; }
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased*) override {
    GUIControl* c = reusable;
    if (!c) {
      c = new GUIControl;
      created++;
    }
    c->color = 0xff000000u | (uint32_t(index) * 2654435761u >> 8);
    return c;
  }
  int64_t created = 0;
};

void scrollingTable(benchmark::State& state) {
  ensureBenchWindow();
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.ortho(0, kWidth, kHeight, 0, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  double t = 1;
  setAppTime(t);
  guiUpdateTime();
  auto* root = new GUIRoot(kWidth, kHeight);
  auto* table = new GUITable;
  table->setRect(0, 0, kWidth, kHeight);
  root->addChild(table);
  table->decref();
  ColourRows rows;
  table->setCellHandler(&rows);
  root->draw();
  const int64_t window = rows.created;
  // Each frame scrolls by a third of a row, through the whole table and back.
  const float step = float(table->defaultRowHeight) / 3, end = float(kRows * table->defaultRowHeight - kHeight);
  float y = 0, direction = -1;
  for (auto _ : state) {
    y += direction * step;
    if (-y >= end || y >= 0) direction = -direction;
    table->scrollTo(false, nullptr, {0, y}, 0);
    t += 0.016;
    setAppTime(t);
    root->draw();
  }
  glFinish();
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cells"] = double(rows.created);
  state.counters["window"] = double(window);
  if (rows.created != window) state.SkipWithError("scrolling made cells beyond the window");
  root->decref();
  setAppTime(-1);
}
BENCHMARK(scrollingTable)->Name("GUITable/Scroll100000Rows")->Unit(benchmark::kMicrosecond);

}  // namespace
