// canvas/sim_stats_charts_manager.h - SimStatsChartsManager, the script class SimStatsCharts: charts of the simulator's statistics.
//
// The statistics change with the experiment definition, so each manager
// keeps its own copy of the class table, whose `selected` type names the
// chartable statistics of the moment; loading a definition removes every
// chart and rebuilds that choice.
#pragma once

#include "canvas/sim_stats_charts.h"
#include "foundation/param/mutable_param_list.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_object.h"
#include <array>
#include <cstdint>
#include <vector>

class SimStatsChartsManager : public SimStatsCharts {
 public:
  static constexpr const char* kScriptClass = "SimStatsCharts";
  static constexpr const char* kAddSelected = "p_sscAddSelected";

  explicit SimStatsChartsManager(Simulator& simulator);
  ~SimStatsChartsManager() override;

  // A new counted script value of this manager.
  ExtObject scriptObject();
  // The class object "SimStatsCharts" (no target).
  static Param& getStaticParam();

  // The numeric statistics into the chartable list, and the type of `selected`
  // naming each as "group: name"; the list's watchers are not told.
  void rebuildSelectedList();
  // Every chart goes, the choice is rebuilt and announced.
  void onExpdefReloaded();

  const char* getSelectedType() const { return selectedType.c_str(); }
  MutableParamList& getInterface() { return list; }

  int32_t selected = 0;
  std::vector<int32_t> chartable;  // indices into the statistics list

 private:
  static void reloaded(void* manager, void*, intptr_t);

  SString selectedType;
  std::array<ParamEntry, 8> table;  // the class table with this manager's `selected` type
  Param param;
  MutableParamList list{"SimStatsCharts"};  // the script object's interface
};
