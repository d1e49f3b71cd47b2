// canvas/param_perf_chart_group.h - ParamPerfChartGroup, a chart group whose source is a property table over a changing target.
#pragma once

#include "canvas/perf_chart_group.h"
#include "foundation/param/param.h"

class ParamPerfChartGroup : public PerfChartGroup {
 public:
  // table: the charted class; name: how the source is called (null: the table's class name).
  ParamPerfChartGroup(const ParamEntry* table, const char* name);

  // The object whose properties are charted; null: no source.
  void setTarget(void* target);

 protected:
  Param param;
};
