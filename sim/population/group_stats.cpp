// sim/population/group_stats.cpp - GroupStats, the live minimum, average and maximum of member fields over one group.
#include "sim/population/group_stats_internal.h"

#include "foundation/text/sstring.h"
#include "sim/population/the_group.h"
#include "sim/population/the_library.h"

// Publishes a group's member count and, for each listed field, its minimum, average and maximum as
// read-only properties. The constructor lays out the rows, the getters turn a row number back into
// a field and a kind, and compute walks the members through the object's own view. The field list
// is kept by reference, so its owner must outlive this object.
GroupStats::GroupStats(TheGroup* group, const ParamEntry* memberTable, const std::vector<int32_t>& fields,
                       int32_t weight)
    : MutableParam("GroupStats", group->name.c_str()),
      group(group),
      memberView(memberTable),
      fields(fields),
      weight(weight) {
  addProperty(nullptr, "st_count", "d", "Count", nullptr, PARAM_READONLY, 0);
  for (int32_t field : fields) {
    const char* id = memberView.getId(field);
    const char* name = memberView.getFieldName(field);
    SString display(name ? name : id);
    int g = addGroup(display.c_str());
    // The order here is compute's kind numbering, which getDoubleUnchecked recovers as the
    // remainder by PER_FIELD.
    const char* kinds[PER_FIELD][2] = {{"st_min_", "Minimal "}, {"st_avg_", "Average "}, {"st_max_", "Maximal "}};
    for (auto& kind : kinds)
      addProperty(nullptr, (SString(kind[0]) + id).c_str(), "f", (SString(kind[1]) + display).c_str(), nullptr,
                  PARAM_READONLY, g);
  }
}

double GroupStats::compute(int ordinal, int kind) {
  if (ordinal < 0 || ordinal >= static_cast<int>(fields.size()) || !group->library) return 0;
  int32_t field = fields[ordinal];
  // A field that is itself the weight is averaged plainly, with zeros included.
  bool weighted = weight >= 0 && weight != field;
  double min = 0, max = 0, sum = 0, total = 0;
  bool any = false;
  for (int i = 0; i < group->getMemberCount(); i++) {
    memberView.select(group->library->memberTarget(group->memberAt(i)));
    double w = 1;
    if (weighted) {
      w = memberView.getInt(weight);
      // A zero weight keeps the member out of the minimum and maximum too.
      if (w == 0) continue;
    }
    double v = memberView.get(field).getDouble();
    if (!any) {
      min = max = v;
      any = true;
    } else if (v < min) {
      min = v;
    } else if (v > max) {
      max = v;
    }
    // Values 2 and 4 with weights 1 and 3 give 14 / 4 = 3.5.
    sum += w * v;
    total += w;
  }
  // Members may be deleted between reads, so the view keeps none selected.
  memberView.select(nullptr);
  if (kind == 0) return min;
  if (kind == 2) return max;
  return total != 0 ? sum / total : 0;
}

int32_t GroupStats::getIntUnchecked(int i) {
  if (i == FIXED_ROWS) return group->getMemberCount();
  if (i > FIXED_ROWS) return 0;
  return MutableParam::getIntUnchecked(i);
}

double GroupStats::getDoubleUnchecked(int i) {
  if (i == FIXED_ROWS) return 0;
  if (i > FIXED_ROWS) {
    // k = 4 is the second field's average: 4 / 3 = 1 and 4 % 3 = 1.
    int k = i - FIXED_ROWS - BASE_PROPERTIES;
    return compute(k / PER_FIELD, k % PER_FIELD);
  }
  return MutableParam::getDoubleUnchecked(i);
}

ExtValue GroupStats::getExtValueUnchecked(int i) {
  if (i == FIXED_ROWS) return ExtValue(getIntUnchecked(i));
  if (i > FIXED_ROWS) return ExtValue(getDoubleUnchecked(i));
  return MutableParam::getExtValueUnchecked(i);
}
