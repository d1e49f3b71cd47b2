// sim/camera/creature_selection.cpp - CreatureSelection, a list of selected creatures that drops each one when it is deleted.
#include "sim/camera/creature_selection.h"

#include "foundation/containers/statrick_callback_node.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "sim/population/creature.h"

namespace {

// Keeps a list of creatures in step with callback nodes placed in the creatures themselves, and
// offers it to scripts. Script calls enter through the table's functions, which cast the bound
// object back and forward to the same methods C++ callers use. A deletion arrives through
// onCreatureDeleted and ends in remove as well, so listeners of changedCallbacks hear of it like
// any other change.
CreatureSelection* self(void* object) { return static_cast<CreatureSelection*>(object); }

void get_count(void* object, ExtValue* result) { result->setInt(self(object)->count()); }

// An index outside the list gives the script null: with two entries, get(2) does.
void p_get(void* object, ExtValue* a, ExtValue* result) {
  Creature* creature = self(object)->get(a[0].getInt());
  if (creature)
    result->setObject(Creature::wrapCreature(creature));
  else
    result->setNull();
}

// Values that are not creatures are ignored, without a message.
void p_add(void* object, ExtValue* a, ExtValue* result) {
  if (Creature* creature = Creature::fromObject(a[0], false)) self(object)->add(creature);
  result->setNull();
}

void p_remove(void* object, ExtValue* a, ExtValue* result) {
  if (Creature* creature = Creature::fromObject(a[0], false)) self(object)->remove(creature);
  result->setNull();
}

void p_clear(void* object, ExtValue*, ExtValue* result) {
  self(object)->clear();
  result->setNull();
}

// The 5 in the header row counts the field rows before the null end row; change it along with
// them, as the assertion below compares the two.
constexpr ParamEntry creatureSelectionTable[] = {
    {"CreatureSelection", 1, 5, "CreatureSelection", nullptr, 0, nullptr, nullptr, nullptr},
    {"count", 0, PARAM_READONLY, "count", "d", 0, get_count, nullptr, nullptr},
    {"get", 0, 0, "get", "p oCreature(d index)", 0, p_get, nullptr, nullptr},
    {"add", 0, 0, "add", "p(oCreature)", 0, p_add, nullptr, nullptr},
    {"remove", 0, 0, "remove", "p(oCreature)", 0, p_remove, nullptr, nullptr},
    {"clear", 0, 0, "clear", "p()", 0, p_clear, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(creatureSelectionTable));

}  // namespace

const ParamEntry* CreatureSelection::getParamTable() { return creatureSelectionTable; }

CreatureSelection::CreatureSelection() : param(creatureSelectionTable, this) {}

CreatureSelection::~CreatureSelection() {
  // The nodes hold a raw pointer to this selection, so a creature that outlives it would otherwise
  // call into a destroyed object.
  for (int i = creatures.size() - 1; i >= 0; i--) removeDeathNode(creatures[i]);
}

Creature* CreatureSelection::get(int index) const { return creatures.get(index); }

void CreatureSelection::onCreatureDeleted(void* selection, void*, intptr_t creature) {
  self(selection)->remove(reinterpret_cast<Creature*>(creature));
}

void CreatureSelection::removeDeathNode(Creature* creature) {
  // The new node serves as a pattern: it must be built from the same three values as the one in
  // add, or nothing matches.
  creature->onDelete.removeMatching(new StatrickCallbackNode(this, onCreatureDeleted, nullptr));
}

// The creature must not be null, since its onDelete list is used directly; p_add filters null out
// beforehand.
void CreatureSelection::add(Creature* creature) {
  creatures.push(creature);
  creature->onDelete.add(new StatrickCallbackNode(this, onCreatureDeleted, nullptr));
  changedCallbacks.action(0);
}

void CreatureSelection::remove(Creature* creature) {
  int index = creatures.find(creature);
  if (index >= 0) {
    // One node goes with one entry: removing A from A, B, A leaves B, A and one node in A.
    removeDeathNode(creature);
    creatures.remove(index);
  }
  changedCallbacks.action(0);
}

void CreatureSelection::clear() {
  // The nodes go first, because the list is the only record of which creatures hold them.
  for (int i = creatures.size() - 1; i >= 0; i--) removeDeathNode(creatures[i]);
  creatures.clear();
  changedCallbacks.action(0);
}
