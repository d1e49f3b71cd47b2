// bench/desktop/gui/table/scrolling_cells_bench.h - frames of a cell-based control scrolling through its cells and back.
#pragma once

#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/render/gl/glc_target.h"
#include <benchmark/benchmark.h>
#include <cstdint>

// Coloured cells; a reused cell only changes its colour.
class ColourCells : public GUICellHandler {
 public:
  explicit ColourCells(int cells) : cells(cells) {}
  int count() override { return cells; }
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased*) override {
    GUIControl* c = reusable;
    if (!c) {
      c = new GUIControl;
      created++;
    }
    c->color = 0xff000000u | (uint32_t(index) * 2654435761u >> 8);
    return c;
  }
  const int cells;
  int64_t created = 0;
};

// The control fills a root of width × height and shows `cells`; after the first frame
// `cellHeight(control)` and `extent(control)` give the scroll of each frame (a third of a
// cell) and its range. Reports frames/s, the cells made and the first frame's; fails when
// scrolling made more than windowsAllowed first frames' worth.
template <class Control, class CellHeight, class Extent>
void scrollCells(benchmark::State& state, int width, int height, Control* control, ColourCells& cells,
                 CellHeight cellHeight, Extent extent, int64_t windowsAllowed) {
  ensureBenchWindow();
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.ortho(0, width, height, 0, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  double t = 1;
  setAppTime(t);
  guiUpdateTime();
  auto* root = new GUIRoot(width, height);
  control->setRect(0, 0, width, height);
  root->addChild(control);
  control->decref();
  control->setCellHandler(&cells);
  root->draw();
  const int64_t window = cells.created;
  const float step = float(cellHeight(*control)) / 3, end = float(extent(*control) - height);
  float y = 0, direction = -1;
  for (auto _ : state) {
    y += direction * step;
    if (-y >= end || y >= 0) direction = -direction;
    control->scrollTo(false, nullptr, {0, y}, 0);
    t += 0.016;
    setAppTime(t);
    root->draw();
  }
  glFinish();
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cells"] = double(cells.created);
  state.counters["window"] = double(window);
  if (cells.created > windowsAllowed * window) state.SkipWithError("scrolling made cells beyond the window");
  root->decref();
  setAppTime(-1);
}
