// canvas/perform_chart_window.cpp - PerformChartWindow, one chart in a closable window.
#include "canvas/perform_chart_window.h"

#include "canvas/perf_chart_group.h"
#include "canvas/perform_chart.h"
#include "foundation/value/ext_object.h"

namespace {

constexpr int32_t kStyle = DCanvasWindow::BORDER | DCanvasWindow::TITLE | DCanvasWindow::CLOSE_BOX |
                           DCanvasWindow::RESIZABLE;

}  // namespace

PerformChartWindow::PerformChartWindow(int32_t propertyIndex) : PerformChartWindow(new PerformChart(propertyIndex)) {}

PerformChartWindow::PerformChartWindow(PerformChart* chart)
    : DCanvasWindow(kStyle, nullptr, chart, chart,
                    ExtValue(ExtObject::refCounted(chart, &DynaChart::getStaticParam()))),
      chart(chart) {
  chart->window = this;
}

PerformChartWindow::~PerformChartWindow() {
  if (chart->group) chart->group->removeChart(chart);
  chart->window = nullptr;
  setClient(nullptr, nullptr);  // the chart goes with the client value, unless a script keeps it
}

void PerformChartWindow::closeRequested() {
  if (chart->group) chart->group->removeChart(chart);
  delete this;
}
