// canvas/sim_stats_charts.h - SimStatsCharts, performance charts of the simulator's statistics, sampled at checkpoints.
//
// Scripts may keep a group after its simulator is gone (a global of the
// command line's code, say); the group then lets go of the simulator and its
// statistics, and its charts keep their values without following any more.
#pragma once

#include "canvas/perf_chart_group.h"

class CallbackNode;
class Simulator;

class SimStatsCharts : public PerfChartGroup {
 public:
  // The source is the simulator's statistics list ("stats").
  explicit SimStatsCharts(Simulator& simulator);
  // Clears the source, which takes the checkpoint node away, and leaves the simulator's gone list.
  ~SimStatsCharts() override;

  // null once the simulator is gone.
  Simulator* getSimulator() const { return simulator; }

 protected:
  void setActive(bool on) override;

 private:
  static void checkpointed(void* group, void*, intptr_t);
  static void simulatorGone(void* group, void*, intptr_t);

  CallbackNode* checkpointNode = nullptr;  // owned by the simulator's checkpoint list
  Simulator* simulator;
};
