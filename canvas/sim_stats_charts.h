// canvas/sim_stats_charts.h - SimStatsCharts, performance charts of the simulator's statistics, sampled at checkpoints.
#pragma once

#include "canvas/perf_chart_group.h"

class CallbackNode;
class Simulator;

class SimStatsCharts : public PerfChartGroup {
 public:
  // The source is the simulator's statistics list ("stats").
  explicit SimStatsCharts(Simulator& simulator);
  // Clears the source, which takes the checkpoint node away.
  ~SimStatsCharts() override;

  Simulator& getSimulator() const { return simulator; }

 protected:
  void setActive(bool on) override;

 private:
  static void checkpointed(void* group, void*, intptr_t);

  CallbackNode* checkpointNode = nullptr;  // owned by the simulator's checkpoint list
  Simulator& simulator;
};
