// bench/desktop/app/gui_grid_bench.cpp - frames of a 10000-cell grid scrolling through its rows, and the cells it makes doing so.
#include "bench/desktop/gui/table/scrolling_cells_bench.h"
#include "desktop/app/gui_grid.h"

namespace {

void scrollingGrid(benchmark::State& state) {
  ColourCells cells(10000);
  scrollCells(
      state, 200, 400, new GUIGrid, cells, [](GUIGrid& g) { return g.getCellHeight(); },
      [](GUIGrid& g) { return g.getRows() * g.getCellHeight(); }, 2);
}
BENCHMARK(scrollingGrid)->Name("GUIGrid/Scroll10000Cells")->Unit(benchmark::kMicrosecond);

}  // namespace
