// canvas/perform_chart.cpp - PerformChart, sampling one property of a source.
#include "canvas/perform_chart.h"

#include "canvas/perf_chart_group.h"
#include "foundation/param/param_interface.h"
#include "foundation/value/ext_value.h"

PerformChart::~PerformChart() {
  if (group) group->removeChart(this);
}

void PerformChart::sample(ParamInterface& source) {
  // Checked at every sample, since the group can switch to a source with a shorter table while the
  // chart keeps its index.
  if (propertyIndex < 0 || propertyIndex >= source.getPropCount()) return;
  add(float(source.get(propertyIndex).getDouble()));
}
