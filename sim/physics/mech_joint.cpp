// sim/physics/mech_joint.cpp - MechJoint: copying a model Joint, its rotation, and the script class MechJoint.
#include "sim/physics/mech_joint.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "model/joint.h"
#include "model/joint_object.h"
#include "model/part.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine.h"

// Turns a model Joint into a spring record between two MechParts and shows that record to scripts.
// The two parts are found through the slots that MechPart::setFromPart fills, so the parts have to
// be copied before the joint. Copying a part again afterwards would overwrite the mass added to it
// here. The script getters read the live record and work out both stress values at each request.
void MechJoint::setFromJoint(Joint& joint) {
  int modelSlot = bodyModelSlot();
  part1 = joint.part1 ? static_cast<MechPart*>(joint.part1->userdata[modelSlot]) : nullptr;
  part2 = joint.part2 ? static_cast<MechPart*>(joint.part2->userdata[modelSlot]) : nullptr;
  if (part1) part1->m += 1;
  if (part2) part2->m += 1;
  delta = joint.d;
  positionError = Pt3D(0, 0, 0);
  setRotation(joint.rot);
  stif = joint.stif;
  rotstif = joint.rotstif;
  // Needs the matrix that setRotation has just rebuilt. Without part1, worldOrient keeps its
  // earlier value.
  if (part1) part1->orient.transformOrient(worldOrient, rotationMatrix);
  if (part2) {
    referenceAxis = &part2->orient.z;
    if (joint.shape != Joint::SHAPE_FIXED && joint.part1 && joint.part2) {
      Orient look;
      look.lookAt(joint.part2->p - joint.part1->p);
      Pt3D z = look.revTransform(joint.part2->o.z);
      // The sum is the squared share of part2's z axis lying across look's x axis. At 0.25 or less
      // a unit z axis is within 30 degrees of that x axis, and the y axis serves instead: z =
      // (0.96, 0.28, 0) gives 0.0784 and selects y. The negated comparison selects y for a NaN sum
      // too.
      if (!(z.y * z.y + z.z * z.z > 0.25)) referenceAxis = &part2->orient.y;
    }
  }
  userData[bodyMechSlot()] = &joint;
  joint.userdata[modelSlot] = this;
}

// Starting from identity makes the angles absolute, so repeated calls do not add up. worldOrient
// is not recomputed here.
void MechJoint::setRotation(const Pt3D& angles) {
  rotation = angles;
  rotationMatrix = Orient::identity;
  rotationMatrix.rotate(angles);
}

Joint* MechJoint::getJoint() const { return static_cast<Joint*>(userData[bodyMechSlot()]); }

void MechJoint::releaseOdeFixedJoints() {
  // A joint without part1, or whose body is in no world, has no engine to ask and is left alone.
  if (!part1 || !part1->owner || !part1->owner->world) return;
  part1->owner->world->getEngine().releaseFixedJoints(*part1->owner);
}

MechJoint* MechJoint::fromObject(const ExtValue& value, bool warn) {
  return static_cast<MechJoint*>(ScriptHandle::targetOf(value, "MechJoint", warn));
}

namespace {

MechJoint* self(void* object) { return static_cast<MechJoint*>(object); }

void get_part1(void* object, ExtValue* result) {
  // A missing part leaves the result as the caller passed it.
  if (MechPart* p = self(object)->part1) result->setObject(p->wrap());
}
void get_part2(void* object, ExtValue* result) {
  if (MechPart* p = self(object)->part2) result->setObject(p->wrap());
}
void get_stress(void* object, ExtValue* result) { result->setDouble(self(object)->positionError.length()); }
// Adds the lengths of the three axis error vectors: lengths 0.1, 0.2 and 0 give 0.3.
void get_rotstress(void* object, ExtValue* result) {
  const Pt3D* e = self(object)->axisErrors;
  result->setDouble(e[0].length() + e[1].length() + e[2].length());
}
void get_joint(void* object, ExtValue* result) {
  if (Joint* joint = self(object)->getJoint()) result->setObject(JointObject::wrap(joint));
}

#define MECHJOINT_DOUBLE(id, group, name, member) \
  {id, group, 0, name, "f", MEMBER_OFFSET(MechJoint, member), nullptr, nullptr, nullptr}

// The first entry carries the number of groups (3) and of fields (13), and the second column of a
// field is its group index. Adding or removing a field means changing the 13, which the assertion
// below checks at compile time.
constexpr ParamEntry mechJointTable[] = {
    {"Geometry", 3, 13, "MechJoint", "Current properties of a body Joint in the simulated world", 0, nullptr,
     nullptr, nullptr},
    {"Other properties", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Connections", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    MECHJOINT_DOUBLE("rx", 0, "rotation.x", rotation.x),
    MECHJOINT_DOUBLE("ry", 0, "rotation.y", rotation.y),
    MECHJOINT_DOUBLE("rz", 0, "rotation.z", rotation.z),
    MECHJOINT_DOUBLE("dx", 0, "delta.x", delta.x),
    MECHJOINT_DOUBLE("dy", 0, "delta.y", delta.y),
    MECHJOINT_DOUBLE("dz", 0, "delta.z", delta.z),
    MECHJOINT_DOUBLE("stif", 1, "stiffness", stif),
    MECHJOINT_DOUBLE("rotstif", 1, "rotation stiffness", rotstif),
    {"part1", 2, PARAM_READONLY, "first part", "oMechPart", 0, get_part1, nullptr, nullptr},
    {"part2", 2, PARAM_READONLY, "second part", "oMechPart", 0, get_part2, nullptr, nullptr},
    {"stress", 2, PARAM_READONLY, "", "f", 0, get_stress, nullptr, nullptr},
    {"rotstress", 2, PARAM_READONLY, "", "f", 0, get_rotstress, nullptr, nullptr},
    {"joint", 0, PARAM_READONLY, "Joint object", "oJoint", 0, get_joint, nullptr, "corresponding Joint object"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(mechJointTable));

#undef MECHJOINT_DOUBLE

}  // namespace

Param& MechJoint::getStaticParam() {
  static Param param(mechJointTable);
  return param;
}
