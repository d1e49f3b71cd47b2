// sim/signals/creature_sig_source_internal.h - CreatureSigSource and CreaturePropSigSource, signals that follow a creature.
//
// Both live in the creature's signal set and sit at the centre of its
// bounding box; the property kind also takes its power from a field of the
// Creature table at every refresh.
#pragma once

#include "neuro/sig_source.h"
#include <cstdint>

class Creature;

class CreatureSigSource : public SigSourceInSet {
 public:
  CreatureSigSource(SigSourceSet* set, Creature* creature);
  bool refresh() override;

 protected:
  Creature* creature;
};

class CreaturePropSigSource : public CreatureSigSource {
 public:
  // field: an index into the Creature table; outside it the power is left alone.
  CreaturePropSigSource(SigSourceSet* set, Creature* creature, int32_t field);
  bool refresh() override;

 private:
  int32_t field;
};
