// canvas/param_perf_chart_group.cpp - ParamPerfChartGroup, a chart group over one property table.
#include "canvas/param_perf_chart_group.h"

ParamPerfChartGroup::ParamPerfChartGroup(const ParamEntry* table, const char* name) : param(table, nullptr, name) {
  source = &param;
}

void ParamPerfChartGroup::setTarget(void* target) {
  param.setup(param.getParamTable(), target, param.getName());
  setHasSource(target != nullptr);
}
