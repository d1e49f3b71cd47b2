// sim/population/population_values_internal.h - setCreature and vectorPoint, script values the Population and Populations rows share.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/value/ext_value.h"
#include "script/classes/vector_object.h"
#include "sim/population/creature.h"

// The creature's object, or null.
inline void setCreature(ExtValue* r, Creature* c) {
  if (c)
    r->setObject(Creature::wrapCreature(c));
  else
    r->setNull();
}

// The first three elements of a Vector (missing ones 0); false for anything else.
inline bool vectorPoint(const ExtValue& value, Pt3D& out) {
  VectorObject* v = VectorObject::fromObject(value.getObject(), false);
  if (!v) return false;
  double c[3] = {0, 0, 0};
  for (int i = 0; i < 3; i++)
    if (const ExtValue* e = v->element(i)) c[i] = e->getDouble();
  out = Pt3D(c[0], c[1], c[2]);
  return true;
}
