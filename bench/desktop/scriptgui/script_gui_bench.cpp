// bench/desktop/scriptgui/script_gui_bench.cpp - ScriptGUI: timers scheduled and fired per second, elements added under unique names.
#include "bench/allocation_counter.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/scriptgui/decor_table.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "foundation/files/app_filesystem.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include "tests/shell/recording_display.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// A show whose arm(n) schedules n timers due now, each with its own identifier.
const char* const SHOW_TEXT =
    "show:\nname:Timers\ncode:~\n"
    "global fired;\n"
    "function tick(x) { fired++; }\n"
    "function arm(n) { for (var i = 0; i < n; i++) GUI.setTimeout(\"t\" + i, 0, function tick); }\n"
    "function itemFor(i) { return i; }\n"
    "function showRow(l, row) { if (GUI.get(\"t\") == null) GUI.newLabel(\"t\", \"\"); GUI.get(\"t\").text = \"row \" + row; }\n"
    "function makeList() { var l = GUI.newList(\"l\"); l.row_height = 40; l.items = function itemFor;"
    " l.item_display = function showRow; l.item_count = 1000; }\n"
    "~\n\n";

// A simulator over folders of its own, the show manager with show "s" loaded and the GUI object, at a still clock.
struct ShowWithGUI {
  ShowWithGUI() {
    resources.write("scripts/s.show", SHOW_TEXT);
    parseAppOptions(app, {"zylos", "-d" + home.path(), "-D" + resources.path()});
    app.setup();
    simulator.init();
    setAppTime(100);
    commandCode.setParent(&simulator.getUserCode());
    commandCode.addObject(&display.param);
    manager = std::make_unique<ShowManager>(simulator, &commandCode, simulator.getVM());
    gui = std::make_unique<ScriptGUI>(simulator.getVM(), *manager, &simulator, nullptr, nullptr, nullptr, nullptr);
    commandCode.addObject(&gui->getParam());
    manager->switchTo(SString("s"));
  }
  ~ShowWithGUI() {
    gui.reset();
    manager.reset();
    commandCode.setParent(nullptr);
    guiClearCalls();
    setAppTime(-1);
  }
  TempDir home, resources;
  AppFilesystem app;
  Simulator simulator;
  RecordingDisplay display;
  VMCode commandCode;
  std::unique_ptr<ShowManager> manager;
  std::unique_ptr<ScriptGUI> gui;
};

constexpr int TIMERS = 1000;

// Each iteration: the show schedules 1 000 timers, then one fireTimers call fires them all.
void BM_TimersScheduledAndFired(benchmark::State& state) {
  ShowWithGUI show;
  VMCode arm(&show.manager->getShowCode(), SString("arm(1000);"));
  uint64_t allocations = allocationCount();
  for (auto _ : state) {
    show.simulator.getVM().invoke(&arm);
    show.gui->fireTimers(GUICallbackArg(), 0);
  }
  if (!show.gui->getTimers().empty()) state.SkipWithError("timers left pending");
  state.counters["timers_per_second"] =
      benchmark::Counter(double(state.iterations()) * TIMERS, benchmark::Counter::kIsRate);
  state.counters["allocations_per_timer"] =
      benchmark::Counter(double(allocationCount() - allocations) / (double(state.iterations()) * TIMERS));
}
BENCHMARK(BM_TimersScheduledAndFired);

constexpr int REGISTRY = 10000;

// Each iteration adds one group to a registry of 10 000 and removes it again:
// under a free name, and under a taken one that moves on to the next number.
void BM_AddElementUniqueName(benchmark::State& state, const char* name) {
  ShowWithGUI show;
  for (int i = 0; i < REGISTRY; i++) show.gui->newGroup(ExtValue(SString(("item" + std::to_string(i)).c_str())));
  const ExtValue requested{SString(name)};
  uint64_t allocations = allocationCount();
  for (auto _ : state) {
    ExtObject made = show.gui->newGroup(requested);
    show.gui->removeElement(ExtValue(made));
  }
  if (show.gui->getRootContext().size() != REGISTRY) state.SkipWithError("registry changed size");
  state.counters["additions_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations_per_addition"] =
      benchmark::Counter(double(allocationCount() - allocations) / double(state.iterations()));
}
BENCHMARK_CAPTURE(BM_AddElementUniqueName, free_name, "fresh");
BENCHMARK_CAPTURE(BM_AddElementUniqueName, taken_name, "item9999");

constexpr int LIST_ROWS = 1000, ROW_HEIGHT = 40;

// Each iteration scrolls a 1 000-row callback list with script-built rows from
// top to bottom, one row at a time; every new row runs its display function.
void BM_ScrollCallbackListWithCustomRows(benchmark::State& state) {
  ShowWithGUI show;
  VMCode make(&show.manager->getShowCode(), SString("makeList();"));
  show.simulator.getVM().invoke(&make);
  ScriptGUIElement* element = show.gui->getRootContext().find(SString("l"));
  auto* list = element ? dynamic_cast<DecorTable*>(element->control) : nullptr;
  if (!list) return state.SkipWithError("no list");
  list->setRect(0, 0, 320, 480);
  list->layoutIfNeeded();
  const int steps = LIST_ROWS - 480 / ROW_HEIGHT;
  for (auto _ : state) {
    for (int row = 0; row <= steps; row++) {
      list->scrollTo(false, nullptr, Vec2f{0, -float(row * ROW_HEIGHT)}, 0);  // the content moves up
      list->layoutIfNeeded();
      list->updateWindow();
    }
    if (list->windowStart() + list->windowSize() != LIST_ROWS) return state.SkipWithError("the list did not scroll to its end");
  }
  state.counters["rows_scrolled_per_second"] =
      benchmark::Counter(double(state.iterations()) * (steps + 1), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollCallbackListWithCustomRows)->Unit(benchmark::kMillisecond);

}  // namespace
