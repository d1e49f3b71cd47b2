// canvas/perform_chart.h - PerformChart, a chart that follows one numeric property of its group's source over the steps.
#pragma once

#include "canvas/dyna_chart.h"
#include "foundation/text/sstring.h"
#include <cstdint>

class ParamInterface;
class PerfChartGroup;
class PerformChartWindow;

class PerformChart : public DynaChart {
 public:
  explicit PerformChart(int32_t propertyIndex) : propertyIndex(propertyIndex) {}
  // Leaves its group first, so no group holds a destroyed chart.
  ~PerformChart() override;

  // Adds the source's value of the property; an index the source has not
  // (any more) adds nothing.
  void sample(ParamInterface& source);

  PerfChartGroup* group = nullptr;      // null: in none
  int32_t propertyIndex;                // into the source's table
  SString title;                        // the property's name
  PerformChartWindow* window = nullptr;  // null: handed to a script
};
