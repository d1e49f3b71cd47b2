// sim/population/group_stats_internal.h - GroupStats, the live minimum, average and maximum of member fields over one group.
//
// Nothing is cached: every read walks the group's members with the object's
// own member view, so it never disturbs the library's view.
#pragma once

#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include <cstdint>
#include <vector>

class TheGroup;

class GroupStats : public MutableParam {
 public:
  // fields: property positions in memberTable; weight: a position or -1.
  GroupStats(TheGroup* group, const ParamEntry* memberTable, const std::vector<int32_t>& fields, int32_t weight);

  // kind: 0 minimum, 1 average, 2 maximum of the field at ordinal in the list.
  double compute(int ordinal, int kind);

  static constexpr int BASE_PROPERTIES = 1;
  static constexpr int PER_FIELD = 3;

 protected:
  // "st_count" reads as the member count; statistics read as doubles.
  int32_t getIntUnchecked(int i) override;
  double getDoubleUnchecked(int i) override;
  ExtValue getExtValueUnchecked(int i) override;
  // Computed on every read: nothing is read in place.
  const void* getPlainField(int, char&) override { return nullptr; }

 private:
  TheGroup* group;
  Param memberView;
  const std::vector<int32_t>& fields;
  int32_t weight;
};
