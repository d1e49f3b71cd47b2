// sim/physics/mech_part.cpp - MechPart: copying a model Part, forces, and the script class MechPart.
#include "sim/physics/mech_part.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "model/part.h"
#include "model/part_object.h"
#include "script/classes/orient_object.h"
#include "script/classes/xyz_object.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine.h"
#include <algorithm>
#include <cmath>

// Makes a simulated point mass from a model Part, gathers the forces and contacts acting on it,
// and shows it to scripts. Copying sets the mass outright, so it has to come before
// MechJoint::setFromJoint, which adds to it and finds the part through the slot filled here.
// Forces from addForceAtPoint pile up until MechObject::beginStep zeroes them, whereas applyForce
// hands its push to the engine of the owner's world. Contacts are stored in the two bodies, not in
// the part.
void MechPart::setFromPart(Part& part) {
  pos = part.p;
  orient = part.o;
  m = part.mass;
  shape = part.shape;
  scale = part.scale;
  // Reduces each shape to one collision radius. For scale (1, 2, 3), case 1 gives 3, case 2 gives
  // about 3.74 (the root of 14) and case 3 about 3.16 (the root of 1 + 9). Any other shape leaves
  // s as it was, which is 1 in a new record.
  switch (part.shape) {
    case 0: s = part.size; break;
    case 1: s = std::max(part.scale.x, std::max(part.scale.y, part.scale.z)); break;
    case 2: s = part.scale.length(); break;
    case 3: s = std::hypot(part.scale.x, std::max(part.scale.y, part.scale.z)); break;
    default: break;
  }
  vol = part.mass * part.density;
  fr = part.friction;
  // Links both ways: getPart reads this slot, and joints reach the record through the one set on
  // the model Part.
  userData[bodyMechSlot()] = &part;
  part.userdata[bodyModelSlot()] = this;
}

Part* MechPart::getPart() const { return static_cast<Part*>(userData[bodyMechSlot()]); }

void MechPart::addForceAtPoint(const Pt3D& point, const Pt3D& f, const Pt3D& t) {
  Pt3D r = point - pos;
  // The cross product of r and f; it is zero when the force acts at the part's own position.
  Pt3D moment(r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x);
  force += f;
  torque.x += t.x + moment.x;
  // With the point 1 along x from the part and f = (0, 0, 2), moment.y is -2 and torque.y grows by
  // 2. The extra torque t is added unchanged, so it must already follow that convention.
  torque.y += t.y - moment.y;  // Orient::rotate's angle convention
  torque.z += t.z + moment.z;
}

void MechPart::applyForce(const Pt3D& f) {
  if (owner && owner->world)
    owner->world->getEngine().applyForce(*this, f);
  else
    applyImpulse(f);
}

void MechPart::recordContact(MechPart* other) {
  // Looking in this body alone is enough, because the two lines below store the pair in both
  // bodies together. Parts without an owner have nowhere to record a contact.
  if (!owner || !other->owner || owner->hasCollisionPair(this, other)) return;
  owner->addCollisionPair(this, other);
  other->owner->addCollisionPair(other, this);
  const PtrListTempl<MechObject*>& touched = owner->getCollidedBodies();
  // A second pair of parts between the same two bodies is stored as a pair but does not list the
  // bodies again. One side is checked because both are added together.
  if (touched.find(other->owner) >= 0) return;
  owner->addCollidedBody(other->owner);
  other->owner->addCollidedBody(owner);
}

MechPart* MechPart::fromObject(const ExtValue& value, bool warn) {
  return static_cast<MechPart*>(ScriptHandle::targetOf(value, "MechPart", warn));
}

namespace {

MechPart* self(void* object) { return static_cast<MechPart*>(object); }

void get_pos(void* object, ExtValue* result) {
  // Passes the address of the live position rather than a copy, along with the script value of the
  // part that contains it.
  result->setObject(Pt3D_Ext::wrapPointOf(&self(object)->pos, self(object)->wrap()));
}
void get_v(void* object, ExtValue* result) {
  result->setObject(Pt3D_Ext::wrapPointOf(&self(object)->v, self(object)->wrap()));
}
void get_orient(void* object, ExtValue* result) {
  result->setObject(Orient_Ext::wrapOrientOf(&self(object)->orient, self(object)->wrap()));
}
void get_part(void* object, ExtValue* result) {
  // A part with no model Part leaves the result untouched.
  if (Part* part = self(object)->getPart()) result->setObject(PartObject::wrap(part));
}
void p_applyForce(void* object, ExtValue* a, ExtValue* result) {
  // The arguments lie in reverse order, the last one first: applyForce(1, 2, 3) arrives as a[0] =
  // 3, a[1] = 2 and a[2] = 1.
  self(object)->applyForce(Pt3D(a[2].getDouble(), a[1].getDouble(), a[0].getDouble()));
  result->setNull();
}

#define MECHPART_DOUBLE(id, group, name, member) \
  {id, group, 0, name, "f", MEMBER_OFFSET(MechPart, member), nullptr, nullptr, nullptr}

// The first entry states 2 groups and 24 fields, and the 24 has to follow any field added or
// removed. Entries with a member offset reach the record directly, while those with a getter build
// their value at each request.
constexpr ParamEntry mechPartTable[] = {
    {"Geometry", 2, 24, "MechPart", "Current properties of a body Part in the simulated world", 0, nullptr, nullptr,
     nullptr},
    {"Other properties", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    MECHPART_DOUBLE("x", 0, "position.x", pos.x),
    MECHPART_DOUBLE("y", 0, "position.y", pos.y),
    MECHPART_DOUBLE("z", 0, "position.z", pos.z),
    {"pos", 0, PARAM_READONLY, "position", "oXYZ", 0, get_pos, nullptr, nullptr},
    {"m", 1, 0, "mass", "f", MEMBER_OFFSET(MechPart, m), nullptr, nullptr,
     "The mass of a MechPart is the same as the mass of its corresponding Part and cannot be changed. For f0, the "
     "mass of each Part is calculated as the number of its incident Joints. For f0s, the mass of each Part is "
     "calculated internally as its density*volume."},
    MECHPART_DOUBLE("s", 1, "size", s),
    MECHPART_DOUBLE("vol", 1, "volume", vol),
    MECHPART_DOUBLE("fr", 1, "friction", fr),
    MECHPART_DOUBLE("vx", 1, "velocity.x", v.x),
    MECHPART_DOUBLE("vy", 1, "velocity.y", v.y),
    MECHPART_DOUBLE("vz", 1, "velocity.z", v.z),
    {"v", 0, PARAM_READONLY, "velocity", "oXYZ", 0, get_v, nullptr, nullptr},
    {"orient", 0, PARAM_READONLY, "orientation", "oOrient", 0, get_orient, nullptr, nullptr},
    MECHPART_DOUBLE("oxx", 1, "orientation.x.x", orient.x.x),
    MECHPART_DOUBLE("oxy", 1, "orientation.x.y", orient.x.y),
    MECHPART_DOUBLE("oxz", 1, "orientation.x.z", orient.x.z),
    MECHPART_DOUBLE("oyx", 1, "orientation.y.x", orient.y.x),
    MECHPART_DOUBLE("oyy", 1, "orientation.y.y", orient.y.y),
    MECHPART_DOUBLE("oyz", 1, "orientation.y.z", orient.y.z),
    MECHPART_DOUBLE("ozx", 1, "orientation.z.x", orient.z.x),
    MECHPART_DOUBLE("ozy", 1, "orientation.z.y", orient.z.y),
    MECHPART_DOUBLE("ozz", 1, "orientation.z.z", orient.z.z),
    {"applyForce", 1, 0, "apply force", "p(f x,f y,f z)", 0, p_applyForce, nullptr, nullptr},
    {"part", 0, PARAM_READONLY, "Part object", "oPart", 0, get_part, nullptr, "corresponding Part object"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(mechPartTable));

#undef MECHPART_DOUBLE

}  // namespace

Param& MechPart::getStaticParam() {
  // One description serves all parts; wrap passes this function along with the record it wraps.
  static Param param(mechPartTable);
  return param;
}
