// canvas/perf_chart_group.h - PerfChartGroup, performance charts that sample one common source and show in one container.
//
// A group samples only while active: it has a source, it is enabled and it
// holds a chart. setActive tells subclasses when that changes, so they can
// hook sampleAll on the event that drives them (simulation steps, say).
// The group does not own its charts: a chart in a window belongs to the
// window, one from createChart to the script that holds it; a chart leaves
// its group when destroyed, so the group never holds a destroyed one.
#pragma once

#include "foundation/value/destr_base.h"
#include <cstdint>
#include <vector>

class CanvasWindowContainer;
class ExtValue;
class ParamInterface;
class PerformChart;
class PerformChartWindow;

class PerfChartGroup : public DestrBase {
 public:
  PerfChartGroup() = default;
  // Detaches every chart and deletes their windows.
  ~PerfChartGroup() override;

  // null: no source.
  void setSource(ParamInterface* newSource);
  void setEnabled(bool on);
  // The chart's title becomes the name of its property in the source.
  void addChart(PerformChart* chart);
  // Without a container the window is deleted and null returned; otherwise
  // it gets at least a third of the container's size, a free place and the title.
  PerformChartWindow* addWindow(PerformChartWindow* window);
  // The chart's window leaves the container (it is not deleted here).
  void removeChart(PerformChart* chart);
  // Detaches every chart, last first, deleting the windows.
  void removeAll();
  // Clears the values of every chart.
  void resetAll();
  // Every chart samples, when there is a source and the group is enabled.
  void sampleAll();

  // The script procedures of chart groups. An index outside the source's
  // table (or one naming a procedure) gives null with an error logged for
  // className.procedure, and no chart.
  // A new chart window for the property, as a Window value (null without a container).
  void addWindowFor(int32_t propertyIndex, ExtValue& result, const char* className, const char* procedure);
  // A new chart without a window, as a counted DynaChart value.
  void createChartFor(int32_t propertyIndex, ExtValue& result, const char* className, const char* procedure);

  ParamInterface* getSource() const { return source; }
  bool hasSource() const { return sourceSet; }
  bool isActive() const { return active; }
  bool isEnabled() const { return enabled; }
  int getChartCount() const { return int(charts.size()); }
  PerformChart* getChart(int i) const { return charts[size_t(i)]; }

  // The container that receives the chart windows (not owned; null: none).
  // The group lets go of it when the container is destroyed first.
  void setContainer(CanvasWindowContainer* newContainer);
  CanvasWindowContainer* getContainer() const { return container; }

 protected:
  // Called whenever active changes.
  virtual void setActive(bool) {}
  // For groups whose source stays one interface and whose target changes.
  void setHasSource(bool on);

  ParamInterface* source = nullptr;

 private:
  void updateActive();
  static void containerGone(void* group, void*, intptr_t);
  bool chartableIndex(int32_t propertyIndex, const char* className, const char* procedure);

  std::vector<PerformChart*> charts;  // not owned
  CanvasWindowContainer* container = nullptr;
  bool enabled = true;
  bool sourceSet = false;
  bool active = false;
};
