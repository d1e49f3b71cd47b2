// sim/population/live_library.cpp - LiveLibrary: creature creation and death, populations, selection and mask derivation.
#include "sim/population/live_library.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "model/geno.h"
#include "sim/physics/body_noise.h"
#include "sim/population/creature.h"
#include "sim/population/live_group.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine.h"
#include "sim/simulator/simulator.h"

namespace {

// Builds creatures from genotypes, adds them to a population and the physics world, and takes them
// out again, while keeping one selected population and creature for scripts. Creation and killing
// both run event handlers, and reselect follows a handler call because the script may have moved
// the selection. Removed creatures go through releaseCreature, and they and removed populations
// wait in deferred lists while inStep is set, until destroyDeferred. Selection changes end in
// retarget, which points the script objects at the new targets. Collision masks are derived
// separately, from the positions and colmask values of the populations.
SString nameOf(Creature* creature) { return creature->getGeno().getName(); }

}  // namespace

// Populations, Collision and CrCollision are bound to the library itself, while Population and
// Creature start with a null target and get their first one from the selectGroup call in the body.
// The placeholder is built from an empty genotype and is not added to the world or a population.
LiveLibrary::LiveLibrary(Simulator& simulator)
    : TheLibrary(&simulator, Creature::getStaticParam().getParamTable()),
      simulator(simulator),
      populationsParam(getPopulationsTable(), this),
      populationParam(LiveGroup::getStaticParam().getParamTable(), nullptr),
      creatureParam(Creature::getStaticParam().getParamTable(), nullptr),
      collisionParam(getCollisionTable(), this),
      crCollisionParam(getCrCollisionTable(), this),
      placeholder(std::make_unique<Creature>(simulator.getNeuroNetConfig(), Geno("", '0', "Empty creature", ""),
                                             false, nullptr, false, 0, 0, false)) {
  simulator.getGlobalCode().addObject(&collisionParam);
  simulator.getGlobalCode().addObject(&crCollisionParam);
  LiveGroup* first = newGroup();
  first->name = "Live creatures";
  selectGroup(0);
}

// The script objects leave the global context first, since they are members and die with the
// library. Populations go last to first, so the indices still to be visited do not shift.
LiveLibrary::~LiveLibrary() {
  simulator.getGlobalCode().removeObject(&collisionParam);
  simulator.getGlobalCode().removeObject(&crCollisionParam);
  for (int i = getGroupCount() - 1; i >= 0; i--) removeGroup(i);
  destroyDeferred();
}

// The cast to Creature* comes before the conversion to void*, because the address of a GroupMember
// base need not equal that of the Creature containing it.
void* LiveLibrary::memberTarget(GroupMember* member) { return static_cast<Creature*>(member); }

Creature* LiveLibrary::getSelectedCreature() const { return selectedCreature; }

// Must follow a change of selectedGroup or selectedCreature, or scripts keep working on the
// previous target.
void LiveLibrary::retarget() {
  populationParam.select(selectedGroup);
  creatureParam.select(selectedCreature);
}

// Restores the creature the population itself remembers as selected; a negative index there gives
// the placeholder. An index outside the list leaves the selection as it was.
void LiveLibrary::selectGroup(int i) {
  LiveGroup* group = getPopulation(i);
  if (!group) return;
  selectedGroupIndex = i;
  selectedGroup = group;
  int k = group->selectedCreature;
  selectedCreature = k < 0 ? placeholder.get() : group->creatureAt(k);
  retarget();
}

// The selection is held twice, as a pointer here and as an index in the population, and both are
// written together. A negative k deselects. A population that is not in the list changes nothing.
void LiveLibrary::selectCreatureAt(LiveGroup* population, int k) {
  if (!population) return;
  if (population != selectedGroup) {
    int position = find(population);
    if (position < 0) return;
    selectGroup(position);
  }
  selectedCreature = k < 0 ? placeholder.get() : population->creatureAt(k);
  population->selectedCreature = k;
  retarget();
}

void LiveLibrary::selectCreature(LiveGroup* population, Creature* creature) {
  selectCreatureAt(population, population->indexOfCreature(creature));
}

// Handlers may add or remove creatures and so shift positions. The hint is the index known before
// the handler: if the creature is still there, the search is skipped, otherwise its index is
// looked up again.
void LiveLibrary::reselect(LiveGroup* population, Creature* creature, int hint) {
  if (population->creatureAt(hint) == creature)
    selectCreatureAt(population, hint);
  else
    selectCreature(population, creature);
}

// Construction messages are captured in memory, so one log entry can name the creature and its
// population. With createrr 2 the full messages are kept and appended, with another nonzero value
// only the count summary is logged, and with 0 nothing is.
Creature* LiveLibrary::createFromGeno(const Geno& geno, LiveGroup* population, int32_t generation) {
  int createrr = simulator.createrr;
  LoggerToMemory capture(createrr == 2 ? MEMORY_KEEP_ALL : 0, 0);
  capture.enable();
  auto* creature = new Creature(simulator.getNeuroNetConfig(), geno, false, &simulator.getSignalChannels(), false,
                                BodyNoise::global().bnoise_struct, BodyNoise::global().bnoise_vel);
  creature->setTransferManager(&simulator.getEnergyTransfers());
  // Capturing ends before the summary is logged, so that entry is not captured itself.
  capture.disable();
  int problems = capture.getWarningCount();
  SString summary = capture.getCountSummary();
  if (createrr != 0 && summary.len()) {
    SString message = summary;
    message += " while creating '";
    message += nameOf(creature);
    message += "' in '";
    message += population->name;
    message += "'";
    if (createrr == 2) {
      message += "\n";
      message += capture.getMessages();
    }
    logPrintf("LiveLibrary", "create", capture.getWorstLevel() < 0 ? 0 : capture.getWorstLevel(), "%s",
              message.c_str());
    creature->buildproblems = problems;
  }
  // Up to attachCreature the creature is in no population list, so the failure paths delete it
  // directly instead of going through releaseCreature.
  if (!creature->isValid()) {
    logPrintf("LiveLibrary", "createFromGeno", LOG_WARN, "Creature '%s' cannot be built", nameOf(creature).c_str());
    delete creature;
    return nullptr;
  }
  // Strict mode rejects a valid creature too: one build warning is enough, whatever createrr says.
  if (simulator.creatwarnfail != 0 && problems > 0) {
    logPrintf("LiveLibrary", "createFromGeno", LOG_WARN,
              "Creature '%s' not built because of warnings and you requested strict checking (creatwarnfail=1)",
              nameOf(creature).c_str());
    delete creature;
    return nullptr;
  }
  creature->setPopulation(population);
  World& world = simulator.getWorld();
  if (!world.addCreature(creature)) {
    logPrintf("Creature", "createFromGeno", LOG_WARN, "Creature '%s' cannot be simulated", nameOf(creature).c_str());
    delete creature;
    return nullptr;
  }
  // This check runs after the creature has joined the world, so a failure has to take it out of
  // the world before deleting it.
  if (creature->getBody()->selfCollisions && creature->getBody()->checkSelfCollisions() != 0) {
    world.removeCreature(creature);
    logPrintf("Creature", "createFromGeno", LOG_WARN, "Creature '%s' not built because of self-collision",
              nameOf(creature).c_str());
    delete creature;
    return nullptr;
  }
  creature->beginLife();
  int k = population->attachCreature(creature);
  creature->gnum = generation;
  // The newborn is selected before the handlers run, since older scripts reach it through the
  // selection.
  selectCreatureAt(population, k);
  bool musclesSpend = simulator.getMechWorld().getEngine().spendsMuscleEnergy();
  // Only a warning: the creature lives on, but its population asks for muscle energy costs that
  // the current engine does not charge.
  if (!musclesSpend && (population->em_stat > 0 || population->em_dyn > 0))
    logPrintf("Populations", "createFromGeno", LOG_WARN, "Muscle energy consumption not implemented in ODE");
  ExtValue argument(Creature::wrapCreature(creature));
  simulator.runHandler(Simulator::ON_BORN, argument);
  // The global handler has run by now and may have selected something else, so the newborn is
  // selected again before the population's own handler is called.
  if (population->bindHandler(LiveGroup::EVENT_BORN)) {
    reselect(population, creature, k);
    population->callHandler(creature, LiveGroup::EVENT_BORN);
  }
  reselect(population, creature, k);
  return creature;
}

// Runs the population's Kill and Died handlers, then the global onKill and onDied, while the
// creature is still in the world and selected. It returns without effect when no real creature is
// selected.
void LiveLibrary::killCreature() {
  LiveGroup* population = selectedGroup;
  if (!population) return;
  int k = population->selectedCreature;
  if (k < 0) return;
  Creature* creature = selectedCreature;
  if (!creature || creature == placeholder.get()) return;
  // A handler that selects another creature makes the kill unsafe: the
  // selection is restored for the next handler, but the kill is refused.
  bool reselected = false;
  auto afterHandler = [&] {
    if (selectedCreature != creature) reselected = true;
    reselect(population, creature, k);
  };
  if (population->bindHandler(LiveGroup::EVENT_KILL)) {
    // The flag is cleared on first use, so the advice is logged once per population until reset
    // raises it for the first one.
    if (population->warnKillHandler) {
      population->warnKillHandler = 0;
      logPrintf("LiveLibrary", "killCreature", LOG_WARN,
                "Please use the new on%sDied() instead of on%sKill() in your expdef code", population->name.c_str(),
                population->name.c_str());
    }
    population->callHandler(creature, LiveGroup::EVENT_KILL);
    afterHandler();
  }
  if (population->bindHandler(LiveGroup::EVENT_DIED)) {
    population->callHandler(creature, LiveGroup::EVENT_DIED);
    afterHandler();
  }
  if (simulator.hasHandler(Simulator::ON_KILL)) {
    if (warnOnKill) {
      warnOnKill = 0;
      logPrintf("LiveLibrary", "killCreature", LOG_WARN,
                "Please use the new onDied() instead of onKill() in your expdef code");
    }
    simulator.runHandler(Simulator::ON_KILL);
    afterHandler();
  }
  if (simulator.hasHandler(Simulator::ON_DIED)) {
    simulator.runHandler(Simulator::ON_DIED, ExtValue(Creature::wrapCreature(creature)));
    afterHandler();
  }
  if (reselected || selectedCreature != creature) {
    logPrintf("LiveLibrary", "killCreature", LOG_ERROR,
              "Another creature was selected inside the event handler. This may cause undefined behavior.");
    return;
  }
  // The world lets go of the creature before it leaves the list and is released. The index is read
  // from the population, not from k, because reselect may have updated it after a handler.
  simulator.getWorld().removeCreature(creature);
  population->removeMember(population->selectedCreature);
  releaseCreature(creature);
  selectedCreature = placeholder.get();
  population->selectedCreature = -1;
  retarget();
}

// Proceeds only if the population's index and the selected pointer name the same creature, so a
// stale index cannot delete a different one.
void LiveLibrary::deleteSelected() {
  LiveGroup* population = selectedGroup;
  if (!population || population->selectedCreature < 0) return;
  int k = population->selectedCreature;
  if (population->creatureAt(k) != selectedCreature) return;
  population->deleteCreature(k);
  selectedCreature = placeholder.get();
  population->selectedCreature = -1;
  retarget();
}

// The KILLED mark makes a second release of the same body return early, which prevents a double
// delete. The caller has already taken the creature out of its list.
void LiveLibrary::releaseCreature(Creature* creature) {
  MechObject* body = creature->getBody();
  if (body && (body->bodyFlags & MechObject::KILLED)) return;
  if (body) body->bodyFlags |= MechObject::KILLED;
  if (!inStep) {
    delete creature;
    return;
  }
  deferred.push(creature);
}

// Creatures are deleted before the populations, as they were given a pointer to their population.
void LiveLibrary::destroyDeferred() {
  for (Creature* creature : deferred) delete creature;
  deferred.clear();
  for (LiveGroup* group : deferredGroups) delete group;
  deferredGroups.clear();
}

LiveGroup* LiveLibrary::newGroup() {
  auto* group = new LiveGroup();
  appendGroup(group);
  return group;
}

LiveGroup* LiveLibrary::addGroup(const SString& name) {
  LiveGroup* group = newGroup();
  group->setName(name);
  changed(group->index);
  selectGroup(group->index);
  return group;
}

// The population is emptied and unlisted at once; only its deletion may wait for the end of a
// step.
void LiveLibrary::removeGroup(int i) {
  LiveGroup* group = getPopulation(i);
  if (!group) return;
  group->deleteAllCreatures();
  removeGroupEntry(i);
  if (selectedGroup == group) {
    selectedGroup = nullptr;
    selectedCreature = placeholder.get();
  }
  if (inStep)
    deferredGroups.push(group);
  else
    delete group;
  // Later entries have moved down by one. With 2 selected, removing 1 gives index 1, which is the
  // same population; removing 2 gives 1, its predecessor; removing 0 while 0 is selected stays at
  // 0, the former second one.
  if (selectedGroupIndex >= i) {
    selectedGroupIndex = selectedGroupIndex - 1 > 0 ? selectedGroupIndex - 1 : 0;
    if (getGroupCount() > 0) selectGroup(selectedGroupIndex);
  }
  if (getGroupCount() == 0) {
    selectedGroupIndex = -1;
    selectedGroup = nullptr;
    selectedCreature = placeholder.get();
  }
  retarget();
}

// With population 0 selected first, removals at index 1 and above leave the selection alone.
void LiveLibrary::removeAllButFirst() {
  selectGroup(0);
  for (int i = getGroupCount() - 1; i >= 1; i--) removeGroup(i);
}

void LiveLibrary::clearAll(bool removePopulations) {
  for (int i = getGroupCount() - 1; i >= 0; i--)
    if (removePopulations)
      removeGroup(i);
    else
      getPopulation(i)->deleteAllCreatures();
}

void LiveLibrary::deleteAllCreatures() { clearAll(false); }

// Reuses the first population instead of replacing it, so pointers to it stay valid, and enables
// the one-time handler warnings again.
void LiveLibrary::reset() {
  if (getGroupCount() == 0) newGroup();
  selectGroup(0);
  for (int i = getGroupCount() - 1; i >= 1; i--) removeGroup(i);
  LiveGroup* first = getPopulation(0);
  first->deleteAllCreatures();
  first->warnKillHandler = 1;
  warnOnKill = 1;
  first->resetSettings();
  first->name = "Live creatures";
  selectedCreature = placeholder.get();
  first->selectedCreature = -1;
  retarget();
}

// Derives masks for populations without explicit ones; explicit masks stay, yet their selfmask
// still counts for the others. The first pass must finish before the second, which reads the
// selfmask of later populations.
void LiveLibrary::updateMasks() {
  for (int i = 0; i < getGroupCount(); i++) {
    LiveGroup* g = getPopulation(i);
    if (g->masksExplicit) continue;
    // Population 1 gets 0x20002, one bit in each half. From 16 on the upper bit is shifted out, so
    // 16 gets 0x10000. From 32 on the mask is 0, as a shift that wide is undefined.
    g->selfmask = i < 32 ? static_cast<int32_t>(0x10001u << i) : 0;
    g->othermask = 0;
  }
  for (int i = 0; i < getGroupCount(); i++) {
    LiveGroup* g = getPopulation(i);
    if (g->masksExplicit) continue;
    for (int j = 0; j < getGroupCount(); j++) {
      LiveGroup* h = getPopulation(j);
      uint32_t d = static_cast<uint32_t>(g->colmask) & static_cast<uint32_t>(h->colmask);
      uint32_t self = static_cast<uint32_t>(h->selfmask);
      // The lower half of h's selfmask is added if the shared bits meet 0x1111 but not 0x2222, the
      // upper half if they meet 0x4444 but not 0x8888. With shared bits 0x5 both halves are added,
      // with 0xD only the lower. The loop includes g itself.
      if ((d & 0x1111) && !(d & 0x2222)) g->othermask = static_cast<int32_t>(g->othermask | (self & 0xFFFFu));
      if ((d & 0x4444) && !(d & 0x8888)) g->othermask = static_cast<int32_t>(g->othermask | (self & 0xFFFF0000u));
    }
  }
  masksChanged = 0;
}

// The same best value is handed to each population in turn, so hits are compared across
// populations and a later result replaces found.
Creature* LiveLibrary::findCreatureAt(const Pt3D& start, const Pt3D& direction) {
  double best = 1e99;
  Creature* found = nullptr;
  for (int i = 0; i < getGroupCount(); i++)
    if (Creature* c = getPopulation(i)->findCreatureOnLine(start, direction, best)) found = c;
  return found;
}
