// sim/population/live_library.h - LiveLibrary, the populations of one Simulator (script class Populations).
//
// Every living creature enters through createFromGeno and leaves through
// killCreature (handlers run) or LiveGroup::deleteCreature (none). A creature
// is released with the killed mark on its body and deleted at once, or at the
// end of the population step when released during it (deferred deletions).
// A population removed during the step leaves the list at once and is
// deleted at its end too, as the step's loops may still be working on it.
//
// Old select-then-call scripts: the library keeps a selected population and
// creature, which the objects Population and Creature follow; with nothing
// selected the Creature object targets a placeholder creature, so it always
// has a target. Every handler call is followed by reselect.
//
// The population step (doSingleStep, live_library_step.cpp) runs the Step
// handlers, the physics, the collision handlers, then visits every creature
// (drive, network, energy, performance sampling, wraparound, death) and
// finally kills the creatures marked on the way. Loops re-read the counts, so
// handlers may add and remove creatures while it runs.
#pragma once

#include "foundation/containers/slist.h"
#include "foundation/math/pt3d.h"
#include "foundation/param/param.h"
#include "sim/population/live_group.h"
#include "sim/population/the_library.h"
#include <cstdint>
#include <memory>

class Creature;
class Geno;
class Simulator;
struct MechPart;

class LiveLibrary : public TheLibrary {
 public:
  // One population "Live creatures"; Collision and CrCollision go into the simulator's global context.
  explicit LiveLibrary(Simulator& simulator);
  ~LiveLibrary() override;

  // One population step; the Simulator calls it once per simulation step.
  void doSingleStep();
  // The Update handlers (population's, then onUpdate) of creature j of population i, when it measures performance.
  void fireUpdate(LiveGroup* population, Creature* creature, int i, int j);
  // Moves a creature whose box lies beyond the world square to the opposite
  // edge, and back when it would collide there.
  void wrapAround(Creature* creature);
  // The whole network steps of this step from the NN speed (the fraction is carried over).
  int takeNetworkSteps();

  // Builds, registers and adds a creature (handlers run); null on failure.
  Creature* createFromGeno(const Geno& geno, LiveGroup* population, int32_t generation);
  // Kills the selected creature with its handlers.
  void killCreature();
  // Deletes the selected creature without handlers.
  void deleteSelected();
  void releaseCreature(Creature* creature);
  void destroyDeferred();

  // A new population (masks explicit 1/1, physics active), appended.
  LiveGroup* newGroup();
  // newGroup, named, announced and selected.
  LiveGroup* addGroup(const SString& name);
  void removeGroup(int i);
  void removeAllButFirst();
  // Last to first: each population removed, or only emptied.
  void clearAll(bool removePopulations);
  // Back to one default population.
  void reset();
  // Deletes every creature of every population without handlers (the populations stay).
  void deleteAllCreatures();

  void selectGroup(int i);
  void selectCreatureAt(LiveGroup* population, int k);
  void selectCreature(LiveGroup* population, Creature* creature);
  void reselect(LiveGroup* population, Creature* creature, int hint);
  LiveGroup* getSelectedGroup() const { return selectedGroup; }
  int getSelectedGroupIndex() const { return selectedGroupIndex; }
  Creature* getSelectedCreature() const;
  Creature* getPlaceholder() const { return placeholder.get(); }

  void updateMasks();
  void refreshMasks() {
    if (masksChanged) updateMasks();
  }
  void markMasksChanged() { masksChanged = 1; }

  // Null outside the list. Inline, as getGroup.
  LiveGroup* getPopulation(int i) const { return static_cast<LiveGroup*>(getGroup(i)); }
  // Over all populations in order, the creature hit first by the line; null for none.
  Creature* findCreatureAt(const Pt3D& start, const Pt3D& direction);

  // World.nnspeed; setting it zeroes the accumulator.
  double getNNSpeed() const { return nnSpeed; }
  void setNNSpeed(double speed) {
    nnSpeed = speed;
    nnAccumulator = 0;
  }

  void* memberTarget(GroupMember* member) override;

  // The script objects of the global context.
  Param& getPopulationsParam() { return populationsParam; }
  Param& getPopulationParam() { return populationParam; }
  Param& getCreatureParam() { return creatureParam; }
  Param& getCollisionParam() { return collisionParam; }
  Param& getCrCollisionParam() { return crCollisionParam; }

  static const ParamEntry* getPopulationsTable();
  static const ParamEntry* getCollisionTable();
  static const ParamEntry* getCrCollisionTable();
  // The class description "PopulationsIterator".
  static Param& getIteratorParam();

  uint8_t inCollisionHandler = 0;
  uint8_t inCrCollisionHandler = 0;
  MechPart* collisionParts[2] = {};
  Creature* collisionCreatures[2] = {};
  uint8_t inStep = 0;

 private:
  // The selected creature's view and the population views follow the selection.
  void retarget();
  void runStepHandlers();
  void stepCreatures(int networkSteps);
  // Life of creature j of population i in this step; see doSingleStep.
  void stepCreature(LiveGroup* population, Creature* creature, int i, int j, int networkSteps);
  void killMarkedCreatures();

  Simulator& simulator;
  Param populationsParam;
  Param populationParam;
  Param creatureParam;
  Param collisionParam;
  Param crCollisionParam;
  int32_t masksChanged = 0;
  int32_t selectedGroupIndex = -1;
  std::unique_ptr<Creature> placeholder;
  LiveGroup* selectedGroup = nullptr;
  Creature* selectedCreature = nullptr;
  double nnSpeed = 1.0;
  double nnAccumulator = 0;
  PtrListTempl<Creature*> deferred;
  PtrListTempl<LiveGroup*> deferredGroups;  // removed during the step, deleted after deferred
  uint8_t warnOnKill = 1;
};
