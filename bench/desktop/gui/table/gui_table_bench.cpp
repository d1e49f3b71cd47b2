// bench/desktop/gui/table/gui_table_bench.cpp - frames of a 100000-row table scrolling through its rows, and the cells it makes doing so.
#include "bench/desktop/gui/table/scrolling_cells_bench.h"
#include "desktop/gui/table/gui_table.h"

namespace {

constexpr int kRows = 100000;

// The table reuses its cells: scrolling makes none beyond the first frame's.
void scrollingTable(benchmark::State& state) {
  ColourCells rows(kRows);
  scrollCells(
      state, 128, 400, new GUITable, rows, [](GUITable& t) { return t.defaultRowHeight; },
      [](GUITable& t) { return kRows * t.defaultRowHeight; }, 1);
}
BENCHMARK(scrollingTable)->Name("GUITable/Scroll100000Rows")->Unit(benchmark::kMicrosecond);

}  // namespace
