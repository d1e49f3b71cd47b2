// canvas/perf_chart_group.cpp - PerfChartGroup, its charts, their windows and the script procedures of chart groups.
#include "canvas/perf_chart_group.h"

#include "canvas/canvas_window_container.h"
#include "canvas/perform_chart.h"
#include "canvas/perform_chart_window.h"
#include "canvas/window_object.h"
#include "foundation/containers/statrick_callback_node.h"
#include "foundation/log/log.h"
#include "foundation/param/param_interface.h"
#include "foundation/value/ext_value.h"
#include <algorithm>

// removeAll comes first because it still needs the container for its repaint;
// setContainer(nullptr) then unhooks the callback, so the container cannot call a destroyed group.
// A subclass's setActive is out of reach by now: the calls made from here end in the empty base
// version.
PerfChartGroup::~PerfChartGroup() {
  removeAll();
  setContainer(nullptr);
}

void PerfChartGroup::setContainer(CanvasWindowContainer* newContainer) {
  if (newContainer == container) return;
  // Built from the same group, function and null data as the node added below, so it matches this
  // group's own entry.
  if (container) container->goneCallbacks.removeMatching(new StatrickCallbackNode(this, containerGone, nullptr));
  container = newContainer;
  if (container) container->goneCallbacks.add(new StatrickCallbackNode(this, containerGone, nullptr));
}

// The container detaches the chart windows itself; they stay with their charts.
void PerfChartGroup::containerGone(void* group, void*, intptr_t) { static_cast<PerfChartGroup*>(group)->container = nullptr; }

// The pointer is stored before the flag, so a setActive override already sees the new source.
// Swapping one source for another leaves active as it was and calls no hook; charts already added
// keep their titles.
void PerfChartGroup::setSource(ParamInterface* newSource) {
  source = newSource;
  setHasSource(newSource != nullptr);
}

void PerfChartGroup::setHasSource(bool on) {
  sourceSet = on;
  updateActive();
}

void PerfChartGroup::setEnabled(bool on) {
  enabled = on;
  updateActive();
}

void PerfChartGroup::updateActive() {
  const bool now = sourceSet && enabled && !charts.empty();
  if (now == active) return;
  // Stored before the hook runs, so an override that asks isActive() gets the new state.
  active = now;
  setActive(now);
}

void PerfChartGroup::addChart(PerformChart* chart) {
  chart->group = this;
  const char* name = source ? source->getFieldName(chart->propertyIndex) : nullptr;
  chart->title = name ? name : "";
  // Grows by about an eighth plus 4 rather than doubling: 0 becomes 4, 16 becomes 22.
  if (charts.size() == charts.capacity()) charts.reserve(charts.size() + (charts.size() + 1) / 8 + 4);
  charts.push_back(chart);
  updateActive();
}

// Takes the window over in either case, so a caller may go on only with the returned pointer.
PerformChartWindow* PerfChartGroup::addWindow(PerformChartWindow* window) {
  if (!container) {
    delete window;
    return nullptr;
  }
  PerformChart& chart = window->getChart();
  addChart(&chart);
  // Only valid after addChart, which looks the title up.
  window->title = chart.title;
  window->setSize(std::max(window->width, container->width / 3), std::max(window->height, container->height / 3));
  container->placeWindow(window);
  container->add(window);
  return window;
}

// Reached from the destructors of chart and window and from closeRequested. Clearing chart->group
// makes their later checks skip a second call.
void PerfChartGroup::removeChart(PerformChart* chart) {
  const auto at = std::find(charts.begin(), charts.end(), chart);
  if (at != charts.end()) charts.erase(at);
  chart->group = nullptr;
  updateActive();
  if (chart->window && container) container->remove(chart->window);
}

void PerfChartGroup::removeAll() {
  while (!charts.empty()) {
    PerformChart* chart = charts.back();
    charts.pop_back();
    // Cleared before the delete: the window's destructor would otherwise call removeChart on this
    // group. The chart may die with its window, so it is not touched afterwards. A chart without a
    // window just stays with its script.
    chart->group = nullptr;
    delete chart->window;
  }
  updateActive();
  if (container)
    if (SCanvas_Impl* backEnd = container->impl) backEnd->refresh();
}

void PerfChartGroup::resetAll() {
  for (PerformChart* chart : charts) chart->values.clear();
}

void PerfChartGroup::sampleAll() {
  // Both tests are needed: a subclass such as ParamPerfChartGroup keeps source set for good and
  // reports a missing target only through sourceSet.
  if (!sourceSet || !enabled || !source) return;
  for (PerformChart* chart : charts) chart->sample(*source);
  if (container)
    if (SCanvas_Impl* backEnd = container->impl) backEnd->refresh();
}

bool PerfChartGroup::chartableIndex(int32_t propertyIndex, const char* className, const char* procedure) {
  // No source counts as 0 properties, so every index fails below and source is not dereferenced
  // further down.
  const int count = source ? source->getPropCount() : 0;
  const char* name = source && source->getName() ? source->getName() : "";
  if (propertyIndex < 0 || propertyIndex >= count) {
    logPrintf(className, procedure, LOG_ERROR, "Property index %d is outside the %d properties of '%s'",
              propertyIndex, count, name);
    return false;
  }
  const char* type = source->getType(propertyIndex);
  if (type && type[0] == 'p') {
    logPrintf(className, procedure, LOG_ERROR, "Property %d of '%s' is a procedure, not a value", propertyIndex,
              name);
    return false;
  }
  return true;
}

void PerfChartGroup::addWindowFor(int32_t propertyIndex, ExtValue& result, const char* className,
                                  const char* procedure) {
  if (!chartableIndex(propertyIndex, className, procedure)) {
    result.setNull();
    return;
  }
  // addWindow may have deleted the window, hence the test on its result.
  PerformChartWindow* window = addWindow(new PerformChartWindow(propertyIndex));
  if (window)
    result.setObject(WindowObject::wrap(window));
  else
    result.setNull();
}

void PerfChartGroup::createChartFor(int32_t propertyIndex, ExtValue& result, const char* className,
                                    const char* procedure) {
  if (!chartableIndex(propertyIndex, className, procedure)) {
    result.setNull();
    return;
  }
  auto* chart = new PerformChart(propertyIndex);
  addChart(chart);
  // The count decides the chart's life; the group's plain pointer goes when the chart's destructor
  // calls removeChart.
  result.setObject(ExtObject::refCounted(chart, &DynaChart::getStaticParam()));
}
