// sim/camera/creature_selection.h - CreatureSelection, a list of selected creatures that drops each one when it is deleted.
//
// Every entry puts one death-notification node into its creature's onDelete
// list, so a deleted creature leaves the selection at once. The nodes are
// equal to each other (same object, function and data): removing an entry
// removes one of them, so a creature selected twice keeps one node per entry.
// changedCallbacks fire with 0 after every add, remove and clear, also when
// nothing changed.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/containers/slist.h"
#include "foundation/param/param.h"

class Creature;

class CreatureSelection {
 public:
  CreatureSelection();
  // Takes the death-notification nodes out of the creatures still selected.
  ~CreatureSelection();
  CreatureSelection(const CreatureSelection&) = delete;
  CreatureSelection& operator=(const CreatureSelection&) = delete;

  // Appends the creature (duplicates allowed).
  void add(Creature* creature);
  // Takes out the first entry of the creature, if any.
  void remove(Creature* creature);
  void clear();

  int count() const { return creatures.size(); }
  // Null outside 0..count-1.
  Creature* get(int index) const;

  // The script object CreatureSelection, bound to this.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

  CallbackList changedCallbacks;

 private:
  static void onCreatureDeleted(void* selection, void* userData, intptr_t creature);
  void removeDeathNode(Creature* creature);

  PtrListTempl<Creature*> creatures;
  Param param;
};
