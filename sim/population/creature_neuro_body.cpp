// sim/population/creature_neuro_body.cpp - Creature as the NeuroBody of its network: body records, world, energy, motors.
#include "sim/population/creature.h"

#include "model/joint.h"
#include "model/part.h"
#include "sim/population/live_group.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine.h"
#include <algorithm>

namespace {
// Reads the userdata slot numbered by bodyModelSlot(). The cast is unchecked, so that slot must
// hold a MechPart or null; the methods below test for null before using the record.
MechPart* mechPart(const Part& part) { return static_cast<MechPart*>(part.userdata[bodyModelSlot()]); }
MechJoint* mechJoint(const Joint& joint) { return static_cast<MechJoint*>(joint.userdata[bodyModelSlot()]); }
}  // namespace

// Null when there is no body or the body is in no world. A non-null result therefore also proves
// that body is set, which later methods rely on.
MechWorld* Creature::bodyWorld() const { return body ? body->world : nullptr; }

// On false the caller's position is left as it was, so the return value must be tested before the
// output is used.
bool Creature::getPartPosition(const Part& part, Pt3D& position) {
  MechPart* mech = mechPart(part);
  if (!mech) return false;
  position = mech->pos;
  return true;
}

bool Creature::getPartOrientation(const Part& part, Orient& orientation) {
  MechPart* mech = mechPart(part);
  if (!mech) return false;
  orientation = mech->orient;
  return true;
}

// -1 stands for no reading, either because the part has no body record or because there is no
// world to ask.
double Creature::getPartContact(const Part& part) {
  MechPart* mech = mechPart(part);
  MechWorld* world = bodyWorld();
  if (!mech || !world) return -1;
  return world->getEngine().getPartContact(*mech);
}

void Creature::setPartFriction(const Part& part, double friction) {
  if (MechPart* mech = mechPart(part)) mech->fr = friction;
}

bool Creature::getJointRotation(const Joint& joint, Pt3D& angles) {
  MechJoint* mech = mechJoint(joint);
  if (!mech) return false;
  angles = mech->rotation;
  return true;
}

void Creature::setJointRotation(const Joint& joint, const Pt3D& angles) {
  if (MechJoint* mech = mechJoint(joint)) mech->setRotation(angles);
}

bool Creature::getJointDelta(const Joint& joint, Pt3D& delta) {
  MechJoint* mech = mechJoint(joint);
  if (!mech) return false;
  delta = mech->delta;
  return true;
}

void Creature::setJointDelta(const Joint& joint, const Pt3D& delta) {
  if (MechJoint* mech = mechJoint(joint)) mech->delta = delta;
}

// Without a joint record the result is a zero torque, so the caller cannot tell that case from an
// unloaded joint.
Pt3D Creature::getJointTorque(const Joint& joint) {
  MechJoint* mech = mechJoint(joint);
  return mech ? mech->load : Pt3D(0, 0, 0);
}

bool Creature::usesOde() {
  MechWorld* world = bodyWorld();
  return world && world->getEngine().usesJointMotors();
}

double Creature::castRay(const Pt3D& point, const Pt3D& direction, double range) {
  MechWorld* world = bodyWorld();
  return world ? world->getEngine().castRay(point, direction, body.get(), range) : -1;
}

double Creature::getWaterLevel() {
  MechWorld* world = bodyWorld();
  return world ? world->waterLevel : -999;
}

// Visits the other creatures of the same world whose energy is above zero. World objects without a
// creature are skipped, and so is this body.
void Creature::forEachEnergySource(const std::function<void(const Pt3D& centre, double energy)>& visit) {
  MechWorld* world = bodyWorld();
  if (!world) return;
  for (int i = 0; i < world->getObjectCount(); i++) {
    MechObject* other = world->getObject(i);
    if (other == body.get() || !other->creature || other->creature->energy <= 0) continue;
    // The corners must be refreshed before they are averaged. Corners (0,0,0) and (2,4,6) give the
    // centre (1,2,3).
    other->updateBoundingBox();
    visit((other->boxLow + other->boxHigh) * 0.5, other->creature->energy);
  }
}

double Creature::getEnergy() { return energy; }

void Creature::spendMuscleEnergy(double staticUse, double dynamicUse) {
  // A population whose energy calculation is off keeps its creatures' energy constant.
  if (!population || population->energy == 0) return;
  // Only the dynamic term is clamped, so negative dynamic use never gives energy back. With
  // em_stat 0.5 and em_dyn 2, a static use of 1 and a dynamic use of -3 cost 0.5 + max(0, -6) =
  // 0.5.
  energy -= staticUse * population->em_stat + std::max(0.0, dynamicUse * population->em_dyn);
}

bool Creature::isBodySimulated() { return body && !body->isFrozen(); }

NeuroBody::OdeMuscleSettings Creature::getOdeMuscleSettings() {
  MechWorld* world = bodyWorld();
  return world ? world->getEngine().getMuscleSettings() : OdeMuscleSettings();
}

// Dereferencing body needs no test of its own, since bodyWorld() returns null whenever body is
// null.
void Creature::releaseOdeFixedJoints() {
  if (MechWorld* world = bodyWorld()) world->getEngine().releaseFixedJoints(*body);
}

bool Creature::hasOdeMotor(const Joint& joint, const Neuro* owner) {
  MechWorld* world = bodyWorld();
  return world && world->getEngine().hasJointMotor(joint, owner);
}

// Gives 0 without a world, which is also a possible position; hasOdeMotor() tells the two cases
// apart.
double Creature::getOdeMotorPosition(const Joint& joint, int axis) {
  MechWorld* world = bodyWorld();
  return world ? world->getEngine().getJointMotorPosition(joint, axis) : 0;
}

void Creature::driveOdeMotor(const Joint& joint, int axis, double maxForce, double velocity) {
  if (MechWorld* world = bodyWorld()) world->getEngine().driveJointMotor(joint, axis, maxForce, velocity);
}
