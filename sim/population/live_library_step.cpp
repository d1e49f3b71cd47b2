// sim/population/live_library_step.cpp - LiveLibrary's population step: handlers, physics, creatures' lives and kills.
#include "sim/population/live_library.h"

#include "foundation/log/log.h"
#include "sim/population/creature.h"
#include "sim/population/live_group.h"
#include "sim/physics/mech_object.h"
#include "sim/simulator/simulator.h"

// Runs one step of the population. Deferred destructions are flushed at both ends, and between
// them come the script step handlers, the mechanical world, its collisions, each creature's own
// work and the kills. Killing takes two passes: stepCreature only sets killRequested on the
// creature and killPending on its group, and killMarkedCreatures removes the marked ones
// afterwards, so stepCreatures' own marking leaves the member lists as they are while it walks
// them. The fraction of a network step left over is kept in the library and shared by all groups.
void LiveLibrary::doSingleStep() {
  inStep = 1;
  destroyDeferred();
  runStepHandlers();
  simulator.getMechWorld().step();
  simulator.getWorld().dispatchCollisions();
  stepCreatures(takeNetworkSteps());
  killMarkedCreatures();
  destroyDeferred();
  inStep = 0;
}

// Carries the fraction over between calls: with nnSpeed 0.4 and an empty accumulator the sums are
// 0.4, 0.8 and 1.2, so the third call returns 1 and keeps 0.2.
int LiveLibrary::takeNetworkSteps() {
  double x = nnAccumulator + nnSpeed;
  // Written as a negation so that a NaN also lands here and is never cast to int.
  if (!(x >= 1)) {
    nnAccumulator = x;
    return 0;
  }
  int n = static_cast<int>(x);
  nnAccumulator = x - n;
  return n;
}

void LiveLibrary::runStepHandlers() {
  for (int i = 0; i < getGroupCount(); i++) {
    LiveGroup* population = getPopulation(i);
    // Cleared before the handler check, so a group without a step handler also starts the step
    // with no pending kills.
    population->killPending = 0;
    if (!population->bindHandler(LiveGroup::EVENT_STEP)) continue;
    for (int j = 0; j < population->getMemberCount(); j++) {
      Creature* creature = population->creatureAt(j);
      creature->killRequested = 0;
      population->callHandler(creature, LiveGroup::EVENT_STEP);
      reselect(population, creature, j);
    }
  }
}

void LiveLibrary::stepCreatures(int networkSteps) {
  for (int i = 0; i < getGroupCount(); i++) {
    LiveGroup* population = getPopulation(i);
    for (int j = 0; j < population->getMemberCount(); j++)
      stepCreature(population, population->creatureAt(j), i, j, networkSteps);
  }
}

void LiveLibrary::stepCreature(LiveGroup* p, Creature* c, int i, int j, int networkSteps) {
  c->invalidateCenter();
  c->killRequested = 0;
  c->applyDrive();
  if (p->nn_paused == 0 && c->nn_active == Creature::ON) c->stepNeuralNet(networkSteps, 1);
  if (p->energy != 0) {
    c->applyAssimilation();
    c->applyIdleEnergy();
  }
  // Taken before sampling, so the death test below uses the state the creature had when its step
  // began.
  int32_t measuring = c->perf_measuring;
  c->steps_after_birth++;
  int32_t period = 0;
  if (measuring == Creature::ON) {
    c->steps_in_lifespan++;
    period = p->perfperiod;
  } else if (measuring == Creature::WAITING) {
    period = p->stabilperiod;
  }
  if (period != 0) {
    if (++c->periodSteps >= period) {
      if (c->samplePerformance()) fireUpdate(p, c, i, j);
      // Reads perf_measuring again, because samplePerformance may have moved the creature out of
      // WAITING.
      if (p->killnostable != 0 && c->perf_measuring == Creature::WAITING) {
        c->stabilizationWait += period;
        // The wait grows by whole periods: with period 100 and killnostable 250 it reads 100, 200,
        // 300, and the kill comes at 300.
        if (c->stabilizationWait >= p->killnostable) {
          logPrintf("Populations", "doSingleStep", LOG_WARN,
                    "Creature '%s' automatically killed (failed to stabilize after %d steps)",
                    c->getGeno().getName().c_str(), c->stabilizationWait);
          c->killRequested = 1;
          p->killPending = 1;
        }
      }
    }
    if (simulator.getWorld().getBoundaries() == World::BOUNDARIES_TELEPORT && ++c->wrapSteps >= period) {
      wrapAround(c);
      c->wrapSteps = 0;
    }
  }
  // A NaN energy does not die.
  if (p->death != 0 && c->energy <= 0 && measuring != Creature::WAITING) {
    c->killRequested = 1;
    p->killPending = 1;
  }
}

void LiveLibrary::killMarkedCreatures() {
  for (int i = 0; i < getGroupCount(); i++) {
    LiveGroup* population = getPopulation(i);
    if (!population->killPending) continue;
    int k = 0;
    while (k < population->getMemberCount()) {
      Creature* creature = population->creatureAt(k);
      if (!creature->killRequested) {
        k++;
        continue;
      }
      // The next member moves to k; a refused kill is met again, unmarked, and passed.
      creature->killRequested = 0;
      if (creature->samplePerformance()) fireUpdate(population, creature, i, k);
      // Selected again because the update handlers may have moved the selection, and killCreature
      // takes no argument.
      selectCreature(population, creature);
      killCreature();
    }
  }
}

void LiveLibrary::fireUpdate(LiveGroup* population, Creature* creature, int i, int j) {
  if (creature->perf_measuring != Creature::ON) return;
  if (selectedGroup != population) selectGroup(i);
  selectCreatureAt(population, j);
  if (population->bindHandler(LiveGroup::EVENT_UPDATE)) {
    population->callHandler(creature, LiveGroup::EVENT_UPDATE);
    reselect(population, creature, j);
  }
  if (simulator.hasHandler(Simulator::ON_UPDATE)) {
    simulator.runHandler(Simulator::ON_UPDATE, ExtValue(Creature::wrapCreature(creature)));
    reselect(population, creature, j);
  }
}

void LiveLibrary::wrapAround(Creature* creature) {
  double size = simulator.getWorld().getSize();
  const MechObject& body = *creature->getBody();
  // Shifts only a box wholly outside. With size 100, a box from 101 to 103 moves by -101 to 0..2,
  // one from -3 to -1 moves by 101 to 98..100, and one from 99 to 102 stays.
  auto shift = [size](double low, double high) { return low > size ? -low : high < 0 ? size - high : 0.0; };
  Pt3D d(shift(body.boxLow.x, body.boxHigh.x), shift(body.boxLow.y, body.boxHigh.y), 0);
  if (d.x == 0 && d.y == 0) return;
  creature->moveBy(d, true);
  if (creature->boundingBoxCollisions(0, true)) creature->moveBy(-d, true);
}
