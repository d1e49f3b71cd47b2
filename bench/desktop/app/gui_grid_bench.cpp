// bench/desktop/app/gui_grid_bench.cpp - frames of a 10000-cell grid scrolling through its rows, and the cells it makes doing so.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/app/gui_grid.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/render/gl/glc_target.h"
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

constexpr int kWidth = 200, kHeight = 400;
constexpr int kCells = 10000;

// Coloured cells; a reused cell only changes its colour.
class ColourCells : public GUICellHandler {
 public:
  int count() override { return kCells; }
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

void scrollingGrid(benchmark::State& state) {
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
  auto* grid = new GUIGrid;
  grid->setRect(0, 0, kWidth, kHeight);
  root->addChild(grid);
  grid->decref();
  ColourCells cells;
  grid->setCellHandler(&cells);
  root->draw();
  const int64_t window = cells.created;
  // Each frame scrolls by a third of a row, through the whole grid and back.
  const float step = float(grid->getCellHeight()) / 3, end = float(grid->getRows() * grid->getCellHeight() - kHeight);
  float y = 0, direction = -1;
  for (auto _ : state) {
    y += direction * step;
    if (-y >= end || y >= 0) direction = -direction;
    grid->scrollTo(false, nullptr, {0, y}, 0);
    t += 0.016;
    setAppTime(t);
    root->draw();
  }
  glFinish();
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cells"] = double(cells.created);
  state.counters["window"] = double(window);
  if (cells.created > 2 * window) state.SkipWithError("scrolling made cells far beyond the window");
  root->decref();
  setAppTime(-1);
}
BENCHMARK(scrollingGrid)->Name("GUIGrid/Scroll10000Cells")->Unit(benchmark::kMicrosecond);

}  // namespace
