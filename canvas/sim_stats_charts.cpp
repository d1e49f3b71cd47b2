// canvas/sim_stats_charts.cpp - SimStatsCharts, following the simulator's statistics from checkpoint to checkpoint.
#include "canvas/sim_stats_charts.h"

#include "foundation/containers/statrick_callback_node.h"
#include "sim/simulator/simulator.h"

SimStatsCharts::SimStatsCharts(Simulator& simulator) : simulator(simulator) { setSource(&simulator.getStats()); }

SimStatsCharts::~SimStatsCharts() { setSource(nullptr); }

void SimStatsCharts::setActive(bool on) {
  if (on) {
    if (!checkpointNode)
      checkpointNode = simulator.checkpointCallbacks.add(new StatrickCallbackNode(this, checkpointed, nullptr));
  } else if (checkpointNode) {
    simulator.checkpointCallbacks.remove(checkpointNode);
    checkpointNode = nullptr;
  }
}

void SimStatsCharts::checkpointed(void* group, void*, intptr_t) { static_cast<SimStatsCharts*>(group)->sampleAll(); }
