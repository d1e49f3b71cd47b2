// canvas/creature_charts_manager.cpp - CreatureChartsManager and the property table of the script class CreatureCharts.
#include "canvas/creature_charts_manager.h"

#include "canvas/perf_chart_procedures_internal.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "sim/population/creature.h"
#include <algorithm>
#include <array>
#include <iterator>

namespace {

using Procedures = PerfChartProcedures<CreatureChartsManager>;

// The pointer is tested before wrapping because the group forgets its creature when that creature
// is deleted. A script then reads null here, although the charts keep their old values.
void get_creature(void* o, ExtValue* r) {
  if (Creature* c = Procedures::self(o)->getCreature())
    r->setObject(Creature::wrapCreature(c));
  else
    r->setNull();
}
int set_creature(void* o, const ExtValue* v) {
  Procedures::self(o)->setCreature(Creature::fromObject(*v, false));
  return PSET_CHANGED;
}

constexpr int32_t kMember = PARAM_INSTANCEMEMBER, kHidden = PARAM_INSTANCEMEMBER | PARAM_UNLISTED;

// The 7 in the first row counts the field rows between it and the closing null row, so adding or
// removing a field means changing that number too. The plain "d" of `selected` holds only until
// Choice puts the full enumeration type into its own copy of the rows.
constexpr ParamEntry creatureChartsRows[] = {
    {"Performance charts", 1, 7, "CreatureCharts",
     "Manages charts for monitoring creatures' performance. There is no static CreatureCharts object: objects come "
     "from the display object (newCreatureCharts).",
     0, nullptr, nullptr, nullptr},
    {"selected", 0, kMember | PARAM_NOTSAVED, "Selected property", "d", 0, Procedures::get_selected,
     Procedures::set_selected, nullptr},
    {"addSelected", 0, kMember, "Add chart", "p", 0, Procedures::p_addSelected, nullptr,
     "Add the chart for currenly selected property"},
    {"add", 0, kHidden, "Add chart", "p", 0, Procedures::p_add, nullptr,
     "Adds a chart window for the property of the given index in the Creature class and returns it as a Window "
     "(null when there is no place for windows)."},
    {"removeAll", 0, kMember, "Remove all charts", "p", 0, Procedures::p_removeAll, nullptr, nullptr},
    {"resetAll", 0, kMember, "Reset all charts", "p", 0, Procedures::p_resetAll, nullptr,
     "Removes all data from the chart windows."},
    {"createChart", 0, kHidden, "Create performance chart", "p", 0, Procedures::p_createChart, nullptr,
     "Returns a new chart of the property of the given index in the Creature class, as a DynaChart that can be the "
     "client of a Window."},
    {"creature", 0, kHidden | PARAM_NOTSAVED, "Selected creature", "x", 0, get_creature, set_creature,
     "The creature whose properties are charted; null when none."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(creatureChartsRows));

// The class table whose `selected` enumerates the chartable Creature
// properties; made once, it lives as long as the program.
struct Choice {
  // Row 0 describes the class, so table[1] is `selected`, and that field has to stay first among
  // the fields. Its type pointer refers to the text inside this object: `type` must be complete
  // before the pointer is taken and must not change afterwards.
  Choice() {
    Param creature(Creature::getStaticParam().getParamTable());
    CreatureChartsManager::buildChoice(creature, chartable, type);
    std::copy(std::begin(creatureChartsRows), std::end(creatureChartsRows), table.begin());
    table[1].type = type.c_str();
  }
  std::vector<int32_t> chartable;
  SString type;
  std::array<ParamEntry, std::size(creatureChartsRows)> table;
};

// Built on the first call, not during static initialisation, so the Creature table is asked for
// only when somebody needs the choice. The Param objects keep pointers into this table, which is
// why it has to be static.
const Choice& creatureChoice() {
  static const Choice choice;
  return choice;
}

}  // namespace

// The value of `selected` is a position in chartable, not an index into the Creature table. If
// only the properties 2 and 5 qualify, named energy and age, chartable becomes {2, 5} and type "d
// 0 1 ~energy~age", so choosing 1 means property 5.
void CreatureChartsManager::buildChoice(ParamInterface& table, std::vector<int32_t>& chartable, SString& type) {
  chartable.clear();
  SString names(" ");
  for (int i = 0; i < table.getPropCount(); i++) {
    const char* t = table.getType(i);
    // Only the first letter of the type counts, so types that carry a range, such as "d 0 100",
    // qualify as well.
    if (!t || (t[0] != 'f' && t[0] != 'd') || (table.getFlags(i) & PARAM_UNLISTED)) continue;
    chartable.push_back(i);
    const char* name = table.getFieldName(i);
    names += "~";
    // A property without a name still gets its "~", which keeps the names in step with the
    // positions in chartable.
    names += name ? name : "";
  }
  type = SString("d 0 ") + SString::valueOf(int(chartable.size()) - 1) + names;
}

Param& CreatureChartsManager::getStaticParam() {
  static Param param(creatureChoice().table.data());
  return param;
}

// The script interface is bound to the DestrBase part of this object, the same address that
// scriptObject hands out.
CreatureChartsManager::CreatureChartsManager(Simulator& simulator)
    : CreatureCharts(simulator),
      chartable(creatureChoice().chartable),
      param(creatureChoice().table.data(), static_cast<DestrBase*>(this)) {}

// The value points at param, a member of this manager, so the interface is usable only as long as
// the manager lives. That is why the value is a counted one.
ExtObject CreatureChartsManager::scriptObject() {
  return ExtObject(ExtObject::FlagRefCounted, static_cast<DestrBase*>(this), &param);
}
