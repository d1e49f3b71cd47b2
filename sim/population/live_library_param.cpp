// sim/population/live_library_param.cpp - the script classes Populations, PopulationsIterator, Collision and CrCollision.
#include "sim/population/live_library.h"

#include "foundation/log/log.h"
#include "model/geno.h"
#include "model/part_object.h"
#include "sim/population/creature.h"
#include "sim/genepool/gen_library.h"
#include "sim/genepool/genotype.h"
#include "sim/population/iterator_template.h"
#include "sim/population/live_group.h"
#include "sim/population/population_values_internal.h"
#include "sim/physics/mech_object.h"
#include "sim/simulator/simulator.h"

// Connects the library to the script language: tables of fields and procedures for Populations,
// Collision and CrCollision, and the hooks for looping over populations. A script access reaches a
// small function with the library as an untyped pointer, which converts arguments, checks indices
// and calls the LiveLibrary method. The older entries act on the selected population or creature,
// the newer ones take or return objects. Collision data comes from slots in the library that are
// readable only while the matching handler flag is set.
int iteratorCount(LiveLibrary* library) { return library->getGroupCount(); }
void iteratorValue(LiveLibrary* library, int i, ExtValue& out) { out.setObject(library->getPopulation(i)->wrap()); }

namespace {

// The void pointer is the target given to the Param in the LiveLibrary constructor, so the cast is
// valid only for tables bound to a LiveLibrary.
LiveLibrary* self(void* object) { return static_cast<LiveLibrary*>(object); }

void get_group(void* o, ExtValue* r) { r->setInt(self(o)->getSelectedGroupIndex()); }
// Returns 0 for a refused index, leaving the selection alone, and PSET_CHANGED otherwise, even if
// the same population is selected again.
int set_group(void* o, const ExtValue* v) {
  int i = v->getInt();
  if (!self(o)->checkIndex(i, "Populations", "group")) return 0;
  self(o)->selectGroup(i);
  return PSET_CHANGED;
}
void get_size(void* o, ExtValue* r) { r->setInt(self(o)->getGroupCount()); }
// Gives -1 when no population is selected, as when no creature is.
void get_creature(void* o, ExtValue* r) {
  LiveGroup* g = self(o)->getSelectedGroup();
  r->setInt(g ? g->selectedCreature : -1);
}
// A negative value deselects, a valid index selects, and another index is refused with 0.
int set_creature(void* o, const ExtValue* v) {
  LiveGroup* g = self(o)->getSelectedGroup();
  if (!g) return 0;
  int i = v->getInt();
  if (i < 0) {
    self(o)->selectCreatureAt(g, -1);
    // selectCreatureAt has just stored -1; this puts the script's own number back. After setting
    // -5 the field reads -5, which still means no creature, since the code tests for a negative
    // index.
    g->selectedCreature = i;
    return PSET_CHANGED;
  }
  if (!g->checkIndex(i, "Populations", "creature")) return 0;
  self(o)->selectCreatureAt(g, i);
  return PSET_CHANGED;
}
// Builds from the gene pools' current genotype, and the creature inherits its generation number.
// Without a selected population nothing is built and the result is made from a null creature.
void p_createFromGenotype(void* o, ExtValue*, ExtValue* r) {
  LiveGroup* g = self(o)->getSelectedGroup();
  Genotype* current = self(o)->getSimulator()->getGenePools().getCurrent();
  setCreature(r, g ? self(o)->createFromGeno(current->geno, g, current->gnum) : nullptr);
}
// A genotype given as text has no generation to inherit, so the creature starts at 0.
void p_createFromString(void* o, ExtValue* a, ExtValue* r) {
  LiveGroup* g = self(o)->getSelectedGroup();
  setCreature(r, g ? self(o)->createFromGeno(Geno(a[0].getString()), g, 0) : nullptr);
}
void p_killSelected(void* o, ExtValue*, ExtValue* r) {
  self(o)->killCreature();
  r->setNull();
}
void p_deleteSelected(void* o, ExtValue*, ExtValue* r) {
  self(o)->deleteSelected();
  r->setNull();
}
void p_addGroup(void* o, ExtValue* a, ExtValue* r) { r->setObject(self(o)->addGroup(a[0].getString())->wrap()); }
// At least one population has to remain, so with fewer than two the request is only logged. An
// index outside the list passes through to removeGroup, which ignores it.
void p_deleteGroup(void* o, ExtValue* a, ExtValue* r) {
  int i = a[0].getInt();
  r->setNull();
  if (self(o)->getGroupCount() < 2)
    logPrintf("LiveLibrary", "p_remgroup", LOG_WARN, "The last group may not be removed");
  else
    self(o)->removeGroup(i);
}
void p_clear(void* o, ExtValue*, ExtValue* r) {
  self(o)->removeAllButFirst();
  r->setNull();
}
// The population itself stays in the list. If it is the selected one, the Creature object is moved
// to the placeholder afterwards, as its former target is among the deleted creatures.
void p_clearGroup(void* o, ExtValue* a, ExtValue* r) {
  r->setNull();
  LiveGroup* g = self(o)->getPopulation(a[0].getInt());
  if (!g) return;
  g->deleteAllCreatures();
  if (g == self(o)->getSelectedGroup()) self(o)->selectCreatureAt(g, -1);
}
// The placeholder is not in the world, so the answer is 0 when no real creature is selected.
void p_creatBBCollisions(void* o, ExtValue* a, ExtValue* r) {
  Creature* c = self(o)->getSelectedCreature();
  r->setInt(c && c != self(o)->getPlaceholder() ? c->boundingBoxCollisions(a[0].getInt(), false) : 0);
}
// An int index in range, as Populations[0]: no conversion, nothing logged.
bool quick_get(void* o, ExtValue* a, ExtValue* r) {
  // Returning false leaves the result unwritten and tells the caller to use the full path in
  // p_get. With three populations 0 to 2 are answered here, while 3, -1 or a string are not.
  if (a[0].getType() != TypeInt || a[0].asInt() < 0 || a[0].asInt() >= self(o)->getGroupCount()) return false;
  r->setObject(self(o)->getPopulation(a[0].asInt())->wrap());
  return true;
}
// Tries the fast path first, then converts the argument to an integer and checks it. An index that
// fails the check gives null.
void p_get(void* o, ExtValue* a, ExtValue* r) {
  if (quick_get(o, a, r)) return;
  int i = a[0].getInt();
  if (self(o)->checkIndex(i, "Populations", "get"))
    r->setObject(self(o)->getPopulation(i)->wrap());
  else
    r->setNull();
}
// Arguments are read last first: in the declared order (point, vector) the point is a[1] and the
// vector a[0]. If either cannot be read as a vector, the result is null and no search is made.
void p_findCreatureAt(void* o, ExtValue* a, ExtValue* r) {
  Pt3D start, direction;
  if (vectorPoint(a[1], start) && vectorPoint(a[0], direction))
    setCreature(r, self(o)->findCreatureAt(start, direction));
  else
    r->setNull();
}

// Row for a procedure: the function takes the slot that holds the getter in a field's row, and the
// setter slot stays null.
#define LL_PROC(id, flags, name, type, procedure) {id, 0, flags, name, type, 0, procedure, nullptr, nullptr}

// The 15 in the first row equals the number of rows between it and the closing null row, so it
// must change when a row is added or removed. Rows marked PARAM_DEPRECATED still work for old
// scripts.
constexpr ParamEntry populationsTable[] = {
    {"Experiment: Populations", 1, 15, "Populations",
     "Manages all Creature objects of the experiment, organized in populations. A for-in loop over Populations "
     "visits the populations. Before version 4.0rc4 some operations worked only on the selected creature; now "
     "creature objects are passed to the functions instead.",
     0, nullptr, nullptr, nullptr},
    {"group", 0, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "selected group", "d", 0, get_group, set_group,
     nullptr},
    {"size", 0, PARAM_NOTSAVED | PARAM_READONLY, "Number of groups", "d", 0, get_size, nullptr, nullptr},
    {"creature", 0, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "selected creature", "d", 0, get_creature,
     set_creature, nullptr},
    LL_PROC("createFromGenotype", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oCreature()",
            p_createFromGenotype),
    LL_PROC("createFromString", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oCreature(s genotype)",
            p_createFromString),
    LL_PROC("killSelected", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p()", p_killSelected),
    LL_PROC("deleteSelected", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p()", p_deleteSelected),
    LL_PROC("addGroup", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oPopulation(s name)", p_addGroup),
    LL_PROC("deleteGroup", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p(d index)", p_deleteGroup),
    LL_PROC("clear", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p()", p_clear),
    LL_PROC("clearGroup", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p(d index)", p_clearGroup),
    LL_PROC("creatBBCollisions", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p d (d mask)",
            p_creatBBCollisions),
    {"get", 0, PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oPopulation(d index)", 0, {p_get, quick_get}, nullptr,
     nullptr},
    LL_PROC("findCreatureAt", PARAM_UNLISTED | PARAM_NOTSAVED, "Find creature",
            "p oCreature(oVector point,oVector vector)", p_findCreatureAt),
    {"iterator", 0, PARAM_INSTANCEMEMBER | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "iterator", "o", 0,
     IteratorTemplate<LiveLibrary>::get_iterator, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when the declared number of fields and the rows disagree, a mismatch that would
// otherwise surface only at run time.
static_assert(paramFieldCountMatches(populationsTable));

// Event data is handed out only while its handler runs: afterwards the parts
// and creatures it names may be gone.
template <int which>
void get_mechPart(void* o, ExtValue* r) {
  // Outside a handler, or with an empty slot, the result is left unwritten. The same holds for the
  // other event getters below.
  if (self(o)->inCollisionHandler && self(o)->collisionParts[which])
    r->setObject(self(o)->collisionParts[which]->wrap());
}
// A MechPart may have no model Part behind it, so its own lookup is tested as well before anything
// is written.
template <int which>
void get_part(void* o, ExtValue* r) {
  if (!self(o)->inCollisionHandler || !self(o)->collisionParts[which]) return;
  if (Part* part = self(o)->collisionParts[which]->getPart()) r->setObject(PartObject::wrap(part));
}
// The creature is reached from the part through the body that owns it, and both links may be null.
template <int which>
void get_partCreature(void* o, ExtValue* r) {
  if (!self(o)->inCollisionHandler || !self(o)->collisionParts[which]) return;
  MechObject* body = self(o)->collisionParts[which]->owner;
  if (body && body->creature) r->setObject(Creature::wrapCreature(body->creature));
}
// Uses its own flag and slots, separate from those of Collision, so CrCollision stays empty during
// a part collision handler unless its own flag is set too.
template <int which>
void get_crCreature(void* o, ExtValue* r) {
  if (self(o)->inCrCollisionHandler && self(o)->collisionCreatures[which])
    r->setObject(Creature::wrapCreature(self(o)->collisionCreatures[which]));
}

// The template argument picks the slot: fields ending in 1 read index 0 and those ending in 2 read
// index 1, so Part1, MechPart1 and Creature1 describe the same side of the contact.
constexpr ParamEntry collisionTable[] = {
    {"Collision", 1, 6, "Collision",
     "Used in collision handlers on___Collision: the detailed information about the colliding parts.", 0, nullptr,
     nullptr, nullptr},
    {"Part1", 0, PARAM_READONLY, "Part1", "o", 0, get_part<0>, nullptr, nullptr},
    {"Part2", 0, PARAM_READONLY, "Part2", "o", 0, get_part<1>, nullptr, nullptr},
    {"MechPart1", 0, PARAM_READONLY, "MechPart1", "o", 0, get_mechPart<0>, nullptr, nullptr},
    {"MechPart2", 0, PARAM_READONLY, "MechPart2", "o", 0, get_mechPart<1>, nullptr, nullptr},
    {"Creature1", 0, PARAM_READONLY, "Creature1", "o", 0, get_partCreature<0>, nullptr, nullptr},
    {"Creature2", 0, PARAM_READONLY, "Creature2", "o", 0, get_partCreature<1>, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(collisionTable));

// Has creatures but no parts, since the slots behind it hold two creatures.
constexpr ParamEntry crCollisionTable[] = {
    {"CrCollision", 1, 2, "CrCollision", "Used in creature collision handlers on___CrCollision.", 0, nullptr, nullptr,
     nullptr},
    {"Creature1", 0, PARAM_READONLY, "Creature1", "o", 0, get_crCreature<0>, nullptr, nullptr},
    {"Creature2", 0, PARAM_READONLY, "Creature2", "o", 0, get_crCreature<1>, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(crCollisionTable));

#undef LL_PROC

}  // namespace

// The tables are local to this source, so the constructor, which binds them to its Param members,
// gets them through these functions.
const ParamEntry* LiveLibrary::getPopulationsTable() { return populationsTable; }
const ParamEntry* LiveLibrary::getCollisionTable() { return collisionTable; }
const ParamEntry* LiveLibrary::getCrCollisionTable() { return crCollisionTable; }

// Supplies the class description for the iterator objects that the iterator field of Populations
// hands out.
Param& LiveLibrary::getIteratorParam() { return IteratorTemplate<LiveLibrary>::classParam("PopulationsIterator"); }
