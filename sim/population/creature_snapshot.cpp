// sim/population/creature_snapshot.cpp - CreatureSnapshot, the saved fields of a Creature, and restoring a creature from one.
#include "sim/population/creature.h"

#include "foundation/param/param_object.h"
#include "model/geno.h"
#include "script/classes/orient_object.h"
#include "script/classes/xyz_object.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include <cmath>

namespace {

const char snapshotHelp[] =
    "A data object consisting of the same fields as the serialized Creature. Typically used for reading a Creature "
    "back from a file; Population.add(snapshot_object) recreates the Creature object from the snapshot.\n"
    "Of the physical state only the bounding box center and the body orientation survive; lifespan and "
    "performance counting restart a full sampling period after a restore. See scripts/standard_exploadsave.inc and "
    "Population.add.";

// The table and its prototype instance live until the process ends.
struct Snapshot {
  ParamEntry* table;
  ParamObject* prototype;
  Snapshot() {
    table = ParamObject::buildTable(Creature::getStaticParam(), false, true, 0, -1, true, PARAM_NOTSAVED,
                                    PARAM_NOTSAVED, true, "CreatureSnapshot", true);
    ParamObject::setTableText(table, &table[0].type, snapshotHelp);
    // A snapshot's fields hold plain values: data is whatever object was read or assigned.
    for (ParamEntry* row = table + table[0].group; row->id; row++) row->flags &= ~PARAM_OBJECTSET;
    prototype = ParamObject::createInstance(table);
    prototype->incref();
  }
};

// The field's value by its type (null when the snapshot has no such field).
ExtValue fieldOf(ParamInterface& snapshot, const char* id) {
  int i = snapshot.findId(id);
  return i < 0 ? ExtValue() : snapshot.get(i);
}

// The heading angle about the vertical axis of one axis pair and its weight.
double pairWeight(const Pt3D& wanted, const Pt3D& current, double& angle) {
  double a = std::hypot(wanted.x, wanted.y), b = std::hypot(current.x, current.y);
  if (!(a > 0.1 && b > 0.1)) return 0;
  angle = std::atan2(wanted.y, wanted.x) - std::atan2(current.y, current.x);
  return a < b ? a : b;
}

}  // namespace

ParamInterface& Creature::getSnapshotParam() {
  static Snapshot snapshot;
  return snapshot.prototype->getParam();
}

Geno* Creature::getGenoFromSnapshot(ParamInterface& snapshot) {
  return new Geno(snapshot.getStringById("genotype"), Geno::noFormat(), snapshot.getStringById("name"),
                  snapshot.getStringById("info"));
}

void Creature::setFromSnapshot(ParamInterface& snapshot) {
  Param own(getStaticParam().getParamTable(), this);
  for (int i = 0; i < snapshot.getPropCount(); i++) {
    const char* id = snapshot.getId(i);
    if (!id || snapshot.getType(i)[0] == 'p') continue;
    int k = own.findId(id);
    if (k < 0 || (own.getFlags(k) & PARAM_READONLY)) continue;
    ExtValue value = snapshot.get(i);
    // An object field left empty keeps the creature's own object (a fresh data Dictionary).
    if (own.getType(k)[0] == 'o' && value.getObject().isEmpty()) continue;
    own.set(k, value);
  }
  Pt3D target;
  ExtValue centre = fieldOf(snapshot, "bboxCenter");
  Pt3D_Ext* point = centre.getType() == TypeObject ? Pt3D_Ext::fromObject(centre, false) : nullptr;
  if (point)
    target = point->point;
  else
    target = Pt3D(snapshot.getDoubleById("center_x"), snapshot.getDoubleById("center_y"),
                  snapshot.getDoubleById("center_z"));
  body->updateBoundingBox();
  Pt3D shift = target - (body->boxLow + body->boxHigh) * 0.5;
  Pt3D bottom(target.x, target.y, target.z - (body->boxHigh.z - body->boxLow.z) * 0.5 - getBboxGroundOffset());
  Pt3D contact;
  if (body->world && body->world->testSurfaces(bottom, bottom, contact)) shift.z += contact.z - bottom.z;
  moveBy(shift, true);

  ExtValue heading = fieldOf(snapshot, "orient");
  Orient_Ext* wanted = nullptr;
  if (heading.getType() == TypeObject && strcmp(heading.getObject().getClassName(), "Orient") == 0)
    wanted = Orient_Ext::fromObject(heading);
  if (!wanted || body->getPartCount() == 0) return;
  const Orient& now = body->getPart(0)->orient;
  double ax = 0, ay = 0, az = 0;
  double wx = pairWeight(wanted->orientation.x, now.x, ax);
  double wy = pairWeight(wanted->orientation.y, now.y, ay);
  double wz = pairWeight(wanted->orientation.z, now.z, az);
  double angle;
  if (wx > wy && wx > wz)
    angle = ax;
  else if (wy > 0 && wy > wz)
    angle = ay;
  else if (wz > 0)
    angle = az;
  else
    return;
  body->rotate(target, Pt3D(0, 0, angle));
}
