// canvas/perform_chart_window.h - PerformChartWindow, the decorated window that shows one performance chart.
//
// The window keeps its chart through a counted reference (its client value),
// so a script that read the chart from Window.client may keep it after the
// window closed: the chart then belongs to no group and no window.
#pragma once

#include "canvas/dcanvas_window.h"
#include <cstdint>

class PerformChart;

class PerformChartWindow : public DCanvasWindow {
 public:
  // Border, title, close box, resizable; no title text yet.
  explicit PerformChartWindow(int32_t propertyIndex);
  // Takes the chart out of its group (and so out of the group's container).
  ~PerformChartWindow() override;

  // Takes the chart out of its group, then deletes the window.
  void closeRequested() override;

  PerformChart& getChart() const { return *chart; }

 private:
  explicit PerformChartWindow(PerformChart* chart);

  PerformChart* chart;  // kept alive by the client value
};
