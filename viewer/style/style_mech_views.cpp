// viewer/style/style_mech_views.cpp - the style scripts' reduced views MechPart and MechJoint of a body's mechanical parts and joints.
#include "viewer/style/style_mech_views.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "script/classes/orient_object.h"
#include "script/classes/xyz_object.h"
#include "sim/physics/mech_joint.h"
#include "sim/physics/mech_part.h"

namespace {

MechPart* part(void* o) { return static_cast<MechPart*>(o); }
MechJoint* joint(void* o) { return static_cast<MechJoint*>(o); }

void get_pos(void* o, ExtValue* r) { r->setObject(Pt3D_Ext::newObject(part(o)->pos)); }
void get_partOrient(void* o, ExtValue* r) { r->setObject(Orient_Ext::newObject(part(o)->orient)); }

// This is the joint's rotationMatrix, while get_absorient reads worldOrient. get_calcorient works
// its result out from the positions of the two parts on each read.
void get_orient(void* o, ExtValue* r) { r->setObject(Orient_Ext::newObject(joint(o)->rotationMatrix)); }
void get_absorient(void* o, ExtValue* r) { r->setObject(Orient_Ext::newObject(joint(o)->worldOrient)); }
void get_calcorient(void* o, ExtValue* r) { r->setObject(Orient_Ext::newObject(calculatedJointOrient(*joint(o)))); }
void get_length(void* o, ExtValue* r) {
  const MechJoint* j = joint(o);
  // The length is the present distance between the two part positions, not a stored value: parts
  // at (0,0,0) and (3,4,0) give 5. A joint lacking either part gives 0, so neither pointer is
  // followed when null.
  r->setDouble(j->part1 && j->part2 ? (j->part2->pos - j->part1->pos).length() : 0.0);
}
// The simulation's own reading of the joint's load.
template <const char* ID>
void get_core(void* o, ExtValue* r) {
  // A temporary Param puts the full MechJoint table over the same object, so the value is looked
  // up there by its id. That table must keep fields with the ids "stress" and "rotstress".
  Param core(MechJoint::getStaticParam().getParamTable(), o);
  r->setDouble(core.getDoubleById(ID));
}
// A string literal cannot be a template argument, but a named array with static storage can. That
// is why the two ids are declared here.
constexpr char STRESS[] = "stress";
constexpr char ROTSTRESS[] = "rotstress";

// The member is reached by its offset and without a get function, so it must be a double inside
// Class; nested ones such as pos.x work too.
#define VIEW_DOUBLE(Class, id, group, name, member) \
  {id, group, 0, name, "f", MEMBER_OFFSET(Class, member), nullptr, nullptr, nullptr}

// The header row announces 2 groups and 9 fields. The number after each id picks the group: 0 is
// Geometry, 1 is Other properties.
constexpr ParamEntry partTable[] = {
    {"Geometry", 2, 9, "MechPart", "Current part properties during the simulation", 0, nullptr, nullptr, nullptr},
    {"Other properties", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    VIEW_DOUBLE(MechPart, "x", 0, "position.x", pos.x),
    VIEW_DOUBLE(MechPart, "y", 0, "position.y", pos.y),
    VIEW_DOUBLE(MechPart, "z", 0, "position.z", pos.z),
    {"pos", 0, PARAM_READONLY, "position", "oXYZ", 0, get_pos, nullptr, nullptr},
    {"orient", 0, PARAM_READONLY, "orient", "oOrient", 0, get_partOrient, nullptr, nullptr},
    VIEW_DOUBLE(MechPart, "m", 1, "mass", m),
    VIEW_DOUBLE(MechPart, "s", 1, "size", s),
    VIEW_DOUBLE(MechPart, "vol", 1, "volume", vol),
    VIEW_DOUBLE(MechPart, "fr", 1, "friction", fr),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(partTable));

// The 14 fields are six rotation and delta values, three orientations, the length and four values
// in group 1. Adding a row means changing the header's count as well.
constexpr ParamEntry jointTable[] = {
    {"Geometry", 2, 14, "MechJoint", "Current joint properties during the simulation", 0, nullptr, nullptr, nullptr},
    {"Other properties", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    VIEW_DOUBLE(MechJoint, "rx", 0, "rotation.x", rotation.x),
    VIEW_DOUBLE(MechJoint, "ry", 0, "rotation.y", rotation.y),
    VIEW_DOUBLE(MechJoint, "rz", 0, "rotation.z", rotation.z),
    VIEW_DOUBLE(MechJoint, "dx", 0, "delta.x", delta.x),
    VIEW_DOUBLE(MechJoint, "dy", 0, "delta.y", delta.y),
    VIEW_DOUBLE(MechJoint, "dz", 0, "delta.z", delta.z),
    {"orient", 0, PARAM_READONLY, "relative orientation", "oOrient", 0, get_orient, nullptr, nullptr},
    {"absorient", 0, PARAM_READONLY, "absolute orientation", "oOrient", 0, get_absorient, nullptr, nullptr},
    {"calcorient", 0, PARAM_READONLY, "calculated orientation", "oOrient", 0, get_calcorient, nullptr, nullptr},
    {"length", 0, PARAM_READONLY, "length", "f", 0, get_length, nullptr, nullptr},
    VIEW_DOUBLE(MechJoint, "stif", 1, "stiffness", stif),
    VIEW_DOUBLE(MechJoint, "rotstif", 1, "rotation stiffness", rotstif),
    {"stress", 1, PARAM_READONLY, "", "f", 0, get_core<STRESS>, nullptr, nullptr},
    {"rotstress", 1, PARAM_READONLY, "", "f", 0, get_core<ROTSTRESS>, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(jointTable));

}  // namespace

// The table is static data, so the pointer stays valid for the whole run and the caller must not
// free it.
const ParamEntry* styleMechPartTable() { return partTable; }
const ParamEntry* styleMechJointTable() { return jointTable; }

Orient calculatedJointOrient(const MechJoint& joint) {
  // Without both parts there is no direction to aim along, so the joint's own orientation is the
  // answer.
  if (!joint.part1 || !joint.part2) return joint.worldOrient;
  const Pt3D d = joint.part2->pos - joint.part1->pos;
  // Parts that almost coincide give no dependable direction. At a distance of 0.005 worldOrient is
  // returned; at 0.02 the orientation is calculated.
  if (d.length() < 0.01) return joint.worldOrient;
  // The work is done on a copy, so reading calcorient from a script leaves the simulated joint
  // unchanged.
  Orient o = joint.worldOrient;
  // referenceAxis is optional. When present it goes in as a second vector beside the direction
  // from part1 to part2; otherwise that direction alone is used, starting from worldOrient.
  if (joint.referenceAxis)
    o.lookAtDir(d, *joint.referenceAxis);
  else
    o.lookAt(d);
  return o;
}
