// canvas/sim_stats_charts.cpp - SimStatsCharts, following the simulator's statistics from checkpoint to checkpoint.
#include "canvas/sim_stats_charts.h"

#include "foundation/containers/statrick_callback_node.h"
#include "sim/simulator/simulator.h"

SimStatsCharts::SimStatsCharts(Simulator& simulator) : simulator(&simulator) {
  setSource(&simulator.getStats());
  simulator.goneCallbacks.add(new StatrickCallbackNode(this, simulatorGone, nullptr));
}

SimStatsCharts::~SimStatsCharts() {
  // Done here and not left to the base destructor, where a virtual call would no longer reach this
  // class's setActive.
  setSource(nullptr);
  if (simulator) simulator->goneCallbacks.removeMatching(new StatrickCallbackNode(this, simulatorGone, nullptr));
}

void SimStatsCharts::setActive(bool on) {
  if (!simulator) return;
  if (on) {
    // Repeated activation keeps the one node, so a checkpoint samples once.
    if (!checkpointNode)
      checkpointNode = simulator->checkpointCallbacks.add(new StatrickCallbackNode(this, checkpointed, nullptr));
  } else if (checkpointNode) {
    simulator->checkpointCallbacks.remove(checkpointNode);
    // The removed node must not be used again; null also lets the next activation register anew.
    checkpointNode = nullptr;
  }
}

void SimStatsCharts::checkpointed(void* group, void*, intptr_t) { static_cast<SimStatsCharts*>(group)->sampleAll(); }

// The statistics go with the simulator; the gone list frees its own node.
void SimStatsCharts::simulatorGone(void* group, void*, intptr_t) {
  auto* self = static_cast<SimStatsCharts*>(group);
  // The source goes first, while simulator is still set: setActive returns early without a
  // simulator and would keep checkpointNode.
  self->setSource(nullptr);
  self->simulator = nullptr;
}
