// sim/population/live_group.h - LiveGroup, a population: creatures sharing settings and script handlers (script class Population).
//
// The population owns its creatures (the library deletes them, LiveLibrary).
// Its handlers are experiment-definition functions named "on" +
// handlerPrefix() + the event, bound on first use: a launch code without a
// parent gets the definition's code as parent and the name as its source, and
// stays bound across definition reloads; a rename unbinds all seven.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/value/script_handle.h"
#include "sim/population/the_group.h"
#include "script/vm_launch_code.h"
#include <cstdint>
#include <memory>

class Creature;
class LiveLibrary;
struct MechPart;

class LiveGroup : public TheGroup {
 public:
  // ORDER EVENTS
  enum Event { EVENT_COLLISION, EVENT_STEP, EVENT_BORN, EVENT_KILL, EVENT_DIED, EVENT_UPDATE, EVENT_CRCOLLISION,
               EVENT_COUNT };

  LiveGroup();
  // Releases the handlers; members are deleted by the library beforehand.
  ~LiveGroup() override;

  // Renames and, when the name changed, unbinds the handlers.
  bool setName(const SString& newName) override;
  // The name without anything but ASCII letters and digits; "Group" when nothing is left.
  SString handlerPrefix() const;
  // Binds on first use; true when the definition has the handler. Inline:
  // asked for every population in every step.
  bool bindHandler(Event event) {
    VMLaunchCode& code = *handlers[event];
    return (code.getParent() || bindFirst(event)) && code.isDefined();
  }
  // Runs the handler with the creature as its one argument.
  void callHandler(Creature* creature, Event event);
  bool hasCollisionHandler() { return bindHandler(EVENT_COLLISION); }
  bool hasCrCollisionHandler() { return bindHandler(EVENT_CRCOLLISION); }
  void fireCollision(MechPart* first, MechPart* second);
  void fireCrCollision(Creature* first, Creature* second);

  LiveLibrary* getLibrary() const;
  Creature* creatureAt(int i);
  int indexOfCreature(Creature* creature);
  // Population number, mutex, initial states; appends; returns the index.
  int attachCreature(Creature* creature);
  // Removes without handlers; i must be valid.
  void deleteCreature(int i);
  // Deletes every member, last first, without handlers.
  void deleteAllCreatures();
  // The index of the member with that uid ("c" + number), -1 when none.
  int indexOfUID(const SString& uid);
  // Sum over members but exclude of the property's positive values / max(1, d²), divided by 100.
  ExtValue senseCreaturesProperty(const Pt3D& point, const ExtValue& property, Creature* exclude);
  // The member hit first by the line (see LiveLibrary::findCreatureAt); best is updated.
  Creature* findCreatureOnLine(const Pt3D& start, const Pt3D& direction, double& best);
  // Settings back to their type strings' defaults, masks explicit 1/1.
  void resetSettings();

  // The class description "Population" (process-wide).
  static Param& getStaticParam();
  // The class description "PopulationIterator".
  static Param& getIteratorParam();
  ExtObject wrap() { return scriptAnchor.get(this, getStaticParam); }
  static LiveGroup* fromObject(const ExtValue& value, bool warn = true);

  double em_stat = 0;
  double em_dyn = 0;
  double en_assim = 0;
  int32_t energy = 1;
  int32_t death = 1;
  int32_t initial_nn_active = 1;
  int32_t nn_paused = 0;
  int32_t perfperiod = 100;
  int32_t stabilperiod = 100;
  int32_t initial_perf_measuring = 1;
  int32_t killnostable = 1000000;
  double stabledist = 0.01;
  int32_t colmask = 1;
  int32_t selfmask = 1;
  int32_t othermask = 1;
  int32_t masksExplicit = 1;
  int32_t initial_self_collisions = 0;
  int32_t initial_physics_active = 1;
  int32_t selectedCreature = -1;
  int32_t killPending = 0;
  uint8_t warnKillHandler = 1;

 private:
  // bindHandler's binding on first use, kept out of the check that every step makes.
  [[gnu::noinline]] bool bindFirst(Event event);

  std::unique_ptr<VMLaunchCode> handlers[EVENT_COUNT];
  SString handlerNames[EVENT_COUNT];  // the bound functions' names, for messages
  ScriptAnchor scriptAnchor;
};
