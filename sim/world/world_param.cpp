// sim/world/world_param.cpp - the script class World: the property table over a World's settings.
#include "sim/world/world.h"

#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"

namespace {

// The cast is valid because World's constructor binds its Param to this; the object passed to
// these accessors must be that same World.
World* world(void* object) { return static_cast<World*>(object); }

void get_wrldtyp(void* object, ExtValue* result) { result->setInt(world(object)->getType()); }
// The setters hand back World's own result, 0 or PSET_CHANGED. setType does no range check: a
// number outside 0 to 2 gives a world without ground.
int set_wrldtyp(void* object, const ExtValue* value) { return world(object)->setType(value->getInt()); }
void get_wrldsiz(void* object, ExtValue* result) { result->setDouble(world(object)->getSize()); }
// The range 10 to 10000 is stated only in the table row; setSize stores what it receives.
int set_wrldsiz(void* object, const ExtValue* value) { return world(object)->setSize(value->getDouble()); }
void get_wrldmap(void* object, ExtValue* result) { result->setString(world(object)->getMap()); }
// The texts are compared as they stand, so an extra space in an otherwise equal map causes a
// rebuild. A text the ground rejects still returns PSET_CHANGED and reads back unchanged, although
// the fallback map is in use.
int set_wrldmap(void* object, const ExtValue* value) { return world(object)->setMap(value->getString()); }
void get_wrldwat(void* object, ExtValue* result) { result->setDouble(world(object)->getWaterLevel()); }
int set_wrldwat(void* object, const ExtValue* value) { return world(object)->setWaterLevel(value->getDouble()); }
void get_wrldbnd(void* object, ExtValue* result) { result->setInt(world(object)->getBoundaries()); }
// Only the value 1 adds a surface; for the ground, 2 (teleport) builds the same as 0.
int set_wrldbnd(void* object, const ExtValue* value) { return world(object)->setBoundaries(value->getInt()); }
void get_wrldg(void* object, ExtValue* result) { result->setDouble(world(object)->getGravity()); }
// Setting the current value again still rebuilds the statics and returns PSET_CHANGED.
int set_wrldg(void* object, const ExtValue* value) { return world(object)->setGravity(value->getDouble()); }
void get_simtype(void* object, ExtValue* result) { result->setInt(world(object)->getEngine()); }
// An unknown engine returns 0, just like the current one; only the log tells them apart.
int set_simtype(void* object, const ExtValue* value) { return world(object)->setEngine(value->getInt()); }
void get_nnspeed(void* object, ExtValue* result) { result->setDouble(world(object)->getNNSpeed()); }
int set_nnspeed(void* object, const ExtValue* value) { return world(object)->setNNSpeed(value->getDouble()); }
void get_rndcollisions(void* object, ExtValue* result) { result->setInt(world(object)->rndcollisions); }

// rndcollisions is a plain public field, so the comparison that the World setters make is done
// here. No change callback is fired, and dispatchCollisions takes every non-zero value as on.
int set_rndcollisions(void* object, const ExtValue* value) {
  int32_t v = value->getInt();
  if (v == world(object)->rndcollisions) return 0;
  world(object)->rndcollisions = v;
  return PSET_CHANGED;
}

// The handle comes from the World's anchor, so a script that keeps it beyond the World's life
// holds an expired handle and not a dangling pointer.
void get_signals(void* object, ExtValue* result) { result->setObject(world(object)->getSignalsObject()); }

// The listeners run inside triggerChange, before the script gets its null result.
void p_wrldchg(void* object, ExtValue*, ExtValue* result) {
  world(object)->triggerChange();
  result->setNull();
}

// The first row describes the class, and its 11 is the number of entries between it and the
// closing null row; adding or removing an entry means changing that number. Labels after "~"
// follow the values from 0 upwards, so those of wrldtyp and wrldbnd must keep the order of
// World::Type and World::Boundaries.
constexpr ParamEntry worldTable[] = {
    {"World", 1, 11, "World", "Environment properties.", 0, nullptr, nullptr, nullptr},
    {"wrldtyp", 0, 0, "Type", "d 0 2 0 ~Flat surface~Blocks~Height field", 0, get_wrldtyp, set_wrldtyp, nullptr},
    {"wrldsiz", 0, 0, "Size", "f 10 10000 20", 0, get_wrldsiz, set_wrldsiz, "Side length of the world"},
    {"wrldmap", 0, 0, "Map", "s 1", 0, get_wrldmap, set_wrldmap,
     "Map for Blocks and Height field worlds:\n"
     "  r[scaling] sizex sizey [seed]  - a random landscape\n"
     "  m[scaling] sizex sizey digits  - heights as digits, 5 is level ground\n"
     "  M[scaling] sizex sizey numbers - heights as numbers\n"
     "In Blocks worlds \"-\" and \"|\" make slides (slopes) between the neighbouring blocks.\n"
     "scaling is \"*FACTOR+OFFSET\" or \"*FACTOR-OFFSET\", for example \"r*0.1-2 5 5\".\n"
     "Flat surface worlds ignore the map."},
    {"wrldwat", 0, 0, "Water level", "f -20 200 -1", 0, get_wrldwat, set_wrldwat, nullptr},
    {"wrldbnd", 0, 0, "Boundaries", "d 0 2 0 ~None~Fence~Teleport (wraparound)", 0, get_wrldbnd, set_wrldbnd,
     "Teleporting a creature that left the world is attempted in every performance sampling period and succeeds "
     "only when the target location is free of collisions."},
    {"wrldg", 0, 0, "Gravity", "f 0 10 1", 0, get_wrldg, set_wrldg,
     "Use 1 to evaluate and compare creatures: that is the setting they are usually compared in."},
    {"signals", 0, PARAM_READONLY | PARAM_NOTSAVED, "Signal sources", "oWorldSignals", 0, get_signals, nullptr,
     nullptr},
    {"wrldchg", 0, PARAM_UNLISTED, "Trigger world update", "p()", 0, p_wrldchg, nullptr, nullptr},
    {"simtype", 0, 0, "Simulation engine", "d 0 1 0 ~Kinetrel~ODE", 0, get_simtype, set_simtype,
     "Kinetrel is the fast and simple primary engine; ODE is the Open Dynamics Engine.\n"
     "Switching engines removes all objects from the world, for example creatures."},
    {"nnspeed", 0, 0, "NN speed", "f 0 1000 1", 0, get_nnspeed, set_nnspeed,
     "Number of neural network simulation steps in each physics simulation step"},
    {"rndcollisions", 0, 0, "Random collision order", "d 0 1 1", 0, get_rndcollisions, set_rndcollisions,
     "Custom collision handlers are invoked in random order, so that no creature gains from a fixed order."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Evaluated at compile time, which requires the table to be constexpr.
static_assert(paramFieldCountMatches(worldTable));

}  // namespace

// The table has static storage, so the pointer stays valid for every World, and being a constant
// it is ready before any constructor asks for it.
const ParamEntry* World::getParamTable() { return worldTable; }
