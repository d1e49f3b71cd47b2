// sim/signals/creature_sig_source.cpp - CreatureSigSource and CreaturePropSigSource.
#include "sim/signals/creature_sig_source_internal.h"

#include "foundation/param/param.h"
#include "sim/population/creature.h"
#include "sim/physics/mech_object.h"

// Keeps a signal placed on a creature: each refresh recomputes the bounding box and moves the
// source to its middle, or leaves the location alone when there is no body.
CreatureSigSource::CreatureSigSource(SigSourceSet* set, Creature* creature)
    : SigSourceInSet(set, false, creature), creature(creature) {}

bool CreatureSigSource::refresh() {
  if (MechObject* body = creature->getBody()) {
    body->updateBoundingBox();
    setLocation((body->boxLow + body->boxHigh) * 0.5);
  }
  return true;
}

CreaturePropSigSource::CreaturePropSigSource(SigSourceSet* set, Creature* creature, int32_t field)
    : CreatureSigSource(set, creature), field(field) {}

bool CreaturePropSigSource::refresh() {
  CreatureSigSource::refresh();
  Param fields(Creature::getStaticParam().getParamTable(), creature);
  // With an index outside the table, neither power nor powerChanged is touched, though the
  // location has already been refreshed.
  if (field >= 0 && field < fields.getPropCount()) {
    power = fields.getDouble(field);
    powerChanged = true;
  }
  return true;
}
