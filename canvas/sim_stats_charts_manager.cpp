// canvas/sim_stats_charts_manager.cpp - SimStatsChartsManager and the property table of the script class SimStatsCharts.
#include "canvas/sim_stats_charts_manager.h"

#include "canvas/perf_chart_procedures_internal.h"
#include "foundation/containers/statrick_callback_node.h"
#include "foundation/value/ext_value.h"
#include "sim/simulator/simulator.h"
#include <algorithm>
#include <iterator>

namespace {

using Procedures = PerfChartProcedures<SimStatsChartsManager>;

constexpr int32_t kMember = PARAM_INSTANCEMEMBER, kHidden = PARAM_INSTANCEMEMBER | PARAM_UNLISTED;
// The table's row 0 describes the group, so the first property sits in row 1.
constexpr int kSelectedRow = 1;

// The 1 and 6 in the first row count the group and the property rows. Adding a property means
// raising the 6 and also the size of the manager's table array, which holds the terminator too: 1
// + 6 + 1 = 8.
constexpr ParamEntry simStatsChartsTable[] = {
    {"Simulator charts", 1, 6, "SimStatsCharts",
     "Manages charts for monitoring simulator statistics. There is no static SimStatsCharts object: create one or "
     "get a reference to an existing one.",
     0, nullptr, nullptr, nullptr},
    {"selected", 0, kMember | PARAM_NOTSAVED, "Selected property", "d", 0, Procedures::get_selected,
     Procedures::set_selected, nullptr},
    {"sscAddSelected", 0, kMember, "Add chart", "p", 0, Procedures::p_addSelected, nullptr,
     "Adds a chart window for the selected statistic."},
    {"add", 0, kHidden, "Add chart", "p", 0, Procedures::p_add, nullptr,
     "Adds a chart window for the statistic of the given index and returns it as a Window (null when there is no "
     "place for windows)."},
    {"removeAll", 0, kMember, "Remove all charts", "p", 0, Procedures::p_removeAll, nullptr, nullptr},
    {"resetAll", 0, kMember, "Reset all charts", "p", 0, Procedures::p_resetAll, nullptr,
     "Removes all data from the chart windows."},
    {"createChart", 0, kHidden, "Create performance chart", "p", 0, Procedures::p_createChart, nullptr,
     "Returns a new chart of the statistic of the given index, as a DynaChart that can be the client of a Window."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(simStatsChartsTable));

}  // namespace

Param& SimStatsChartsManager::getStaticParam() {
  // Uses the shared constant table, where `selected` is a plain "d"; the list of names exists only
  // in each manager's own copy.
  static Param param(simStatsChartsTable);
  return param;
}

SimStatsChartsManager::SimStatsChartsManager(Simulator& simulator)
    : SimStatsCharts(simulator), param(nullptr, static_cast<DestrBase*>(this)) {
  static_assert(std::size(simStatsChartsTable) == std::tuple_size_v<decltype(table)>);
  std::copy(std::begin(simStatsChartsTable), std::end(simStatsChartsTable), table.begin());
  // Set up only now because the table was still unfilled when param was constructed. The target is
  // passed as DestrBase*, the same pointer type that scriptObject hands out, since a void* has to
  // be cast back to the type it came from.
  param.setup(table.data(), static_cast<DestrBase*>(this));
  list.add(param);
  rebuildSelectedList();
  simulator.expdefLoadedCallbacks.add(new StatrickCallbackNode(this, reloaded, nullptr));
}

// A simulator gone first took its lists, this node included, along.
SimStatsChartsManager::~SimStatsChartsManager() {
  if (Simulator* simulator = getSimulator())
    simulator->expdefLoadedCallbacks.removeMatching(new StatrickCallbackNode(this, reloaded, nullptr));
}

ExtObject SimStatsChartsManager::scriptObject() {
  return ExtObject(ExtObject::FlagRefCounted, static_cast<DestrBase*>(this), &list);
}

// Builds the choice as "d 0 last ~name~name". If properties 0 and 2 are numeric and 1 is a
// procedure, chartable becomes {0, 2} and the type "d 0 1 ~G: A~G: B", so choice 1 stands for
// property 2. Needs a source, so it must not be called once the simulator is gone.
void SimStatsChartsManager::rebuildSelectedList() {
  chartable.clear();
  SString names(" ");
  ParamInterface& stats = *source;
  for (int i = 0; i < stats.getPropCount(); i++) {
    const char* type = stats.getType(i);
    // Only types starting with f or d are taken; the rest have no number to plot.
    if (!type || (type[0] != 'f' && type[0] != 'd')) continue;
    const char* group = stats.getGroupName(stats.getGroup(i));
    const char* name = stats.getFieldName(i);
    chartable.push_back(i);
    names += "~";
    names += group ? group : "";
    names += ": ";
    names += name ? name : "";
  }
  selectedType = SString("d 0 ") + SString::valueOf(int(chartable.size()) - 1) + names;
  // The table holds a raw pointer into selectedType, so it has to be stored again after each
  // assignment, which may move the text.
  table[kSelectedRow].type = selectedType.c_str();
}

// The charts go before the choice is rebuilt, and watchers are told last, so that they read the
// new type.
void SimStatsChartsManager::onExpdefReloaded() {
  removeAll();
  rebuildSelectedList();
  // The list numbers properties without the group row, so `selected` is 0 here but row 1 in the
  // table.
  list.onPropChange.action(0);  // `selected`
}

void SimStatsChartsManager::reloaded(void* manager, void*, intptr_t) {
  static_cast<SimStatsChartsManager*>(manager)->onExpdefReloaded();
}
