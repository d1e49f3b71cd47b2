// canvas/creature_charts_manager.h - CreatureChartsManager, the script class CreatureCharts: charts of a chosen creature.
//
// The choice offered by `selected` is the list of Creature properties that
// can be charted (numeric and listed); it never changes while the program
// runs, so every manager shares one type text, made once.
#pragma once

#include "canvas/creature_charts.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_object.h"
#include <cstdint>
#include <vector>

class CreatureChartsManager : public CreatureCharts {
 public:
  static constexpr const char* kScriptClass = "CreatureCharts";
  static constexpr const char* kAddSelected = "p_addSelected";

  explicit CreatureChartsManager(Simulator& simulator);

  // A new counted script value of this manager.
  ExtObject scriptObject();
  // The class object "CreatureCharts" (no target: objects come from the display).
  static Param& getStaticParam();
  // The chartable properties of table (types "f" or "d", not unlisted) into
  // chartable, and the enumeration type of `selected` naming them.
  static void buildChoice(ParamInterface& table, std::vector<int32_t>& chartable, SString& type);

  int32_t selected = 0;
  std::vector<int32_t> chartable;  // indices into the Creature table

 private:
  Param param;  // the script object's interface, bound to this manager
};
