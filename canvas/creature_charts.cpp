// canvas/creature_charts.cpp - CreatureCharts, following a creature's properties step by step.
#include "canvas/creature_charts.h"

#include "foundation/containers/statrick_callback_node.h"
#include "sim/population/creature.h"
#include "sim/simulator/simulator.h"

// Charts one chosen creature by taking a sample at each simulator step while the group is active.
// Three callbacks drive it: one for steps, one for the creature's deletion and one for the
// simulator's end. Each hands back the group as its first argument, so each must be unhooked
// before the group goes.
CreatureCharts::CreatureCharts(Simulator& simulator)
    : ParamPerfChartGroup(Creature::getStaticParam().getParamTable(), "Creature"), simulator(&simulator) {
  simulator.goneCallbacks.add(new StatrickCallbackNode(this, simulatorGone, nullptr));
}

// Without a creature the group is inactive, which takes its step node away.
CreatureCharts::~CreatureCharts() {
  setCreature(nullptr);
  if (simulator) simulator->goneCallbacks.removeMatching(new StatrickCallbackNode(this, simulatorGone, nullptr));
}

void CreatureCharts::setActive(bool on) {
  if (!simulator) return;
  if (on) {
    // stepNode also tells whether the group is hooked in, so repeated activation does not sample
    // twice per step.
    if (!stepNode) stepNode = simulator->stepCallbacks.add(new StatrickCallbackNode(this, stepped, nullptr));
  } else if (stepNode) {
    simulator->stepCallbacks.remove(stepNode);
    stepNode = nullptr;
  }
}

void CreatureCharts::stepped(void* group, void*, intptr_t) { static_cast<CreatureCharts*>(group)->sampleAll(); }

void CreatureCharts::forgetCreature() {
  // Otherwise a creature no longer followed would still report its deletion and make the group
  // drop its current choice.
  if (creature && deletedNode) creature->onDelete.remove(deletedNode);
  deletedNode = nullptr;
  creature = nullptr;
}

void CreatureCharts::setCreature(Creature* chosen) {
  forgetCreature();
  if (!chosen) {
    setTarget(nullptr);
    return;
  }
  // Runs for each creature chosen, even the same one again, but not when the choice is cleared.
  resetAll();
  creature = chosen;
  setTarget(static_cast<void*>(chosen));
  deletedNode = chosen->onDelete.add(new StatrickCallbackNode(this, creatureGone, nullptr));
}

void CreatureCharts::creatureGone(void* group, void*, intptr_t) {
  auto* self = static_cast<CreatureCharts*>(group);
  self->forgetCreature();
  self->setTarget(nullptr);
}

// Its creatures go with the simulator: drop the choice while both still exist.
void CreatureCharts::simulatorGone(void* group, void*, intptr_t) {
  auto* self = static_cast<CreatureCharts*>(group);
  // Must come before the pointer is cleared: setActive() does nothing without a simulator, so the
  // step node would stay hooked in.
  self->setCreature(nullptr);
  self->simulator = nullptr;
}
