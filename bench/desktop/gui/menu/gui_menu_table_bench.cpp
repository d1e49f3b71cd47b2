// bench/desktop/gui/menu/gui_menu_table_bench.cpp - building a menu of 1000 items of every kind and laying it out with its window of rows.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/gui/menu/gui_menu_default_style.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "tests/desktop/gui/menu/gui_menu_test_model.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kItems = 1000;
constexpr float kWidth = 400, kHeight = 600;

// The items of the model of every kind, repeated up to kItems.
std::shared_ptr<guitest::TestModel> thousandItems() {
  auto every = guitest::modelOfEveryKind();
  auto model = std::make_shared<guitest::TestModel>();
  // The index wraps around the model's items: with 12 of them, item 12 would be the first again.
  // The source model must not be empty, or the remainder would divide by zero.
  for (int i = 0; i < kItems; i++) model->items.push_back(every->items[size_t(i % int(every->items.size()))]);
  return model;
}

void buildAndLayOutMenu(benchmark::State& state) {
  ensureBenchWindow();
  // The default font is a global, so the old one is kept here and put back after the loop, before
  // the box font is deleted. Otherwise the global would point at a deleted font.
  SGFont* saved = defaultGuiFont;
  SGFont* font = guitest::boxFontOfLine(20);
  defaultGuiFont = font;
  GUIMenuTableBase::DefaultStyle style;
  const auto model = thousandItems();
  float height = 0;
  int rows = 0;
  for (auto _ : state) {
    auto* table = new GUIMenuTable(&style, model, nullptr, "Menu", "menu");
    // The size comes first because the layout and the window of rows are worked out for this 400 ×
    // 600 rectangle.
    table->setRect(0, 0, kWidth, kHeight);
    table->layoutIfNeeded();
    table->updateWindow();
    height = table->getPreferredHeight(kWidth);
    rows = table->windowSize();
    // Drops the reference held since the table was created. This is inside the loop, so taking the
    // menu down counts in the time too.
    table->decref();
  }
  state.counters["menus/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // Height and window are those of the last table built.
  state.counters["height"] = height;
  state.counters["window"] = rows;
  defaultGuiFont = saved;
  font->deleteFont();
}
BENCHMARK(buildAndLayOutMenu)->Name("GUIMenuTable/BuildAndLayOut1000Items")->Unit(benchmark::kMicrosecond);

}  // namespace
