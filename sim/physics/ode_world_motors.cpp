// sim/physics/ode_world_motors.cpp - ODEWorld's joint motors: the ODE joints that muscles drive.
#include "sim/physics/ode_world_internal.h"

#include "sim/physics/ode_object_internal.h"
#include <ode/ode.h>

// Muscles reach their ODE joint here: each method looks it up with getOdeJoint, and a joint
// without one answers false, 0 or does nothing. An owner is matched against the joint's user data,
// and a null owner accepts whichever joint was found. Reading and driving go through guarded, so
// after an ODE fault a position reads 0 and a drive has no effect.
bool ODEWorld::hasJointMotor(const Joint& joint, const Neuro* owner) const {
  dJointID ode = getOdeJoint(joint);
  if (!ode) return false;
  return !owner || dJointGetData(ode) == owner;
}

double ODEWorld::getJointMotorPosition(const Joint& joint, int axis) const {
  dJointID ode = getOdeJoint(joint);
  if (!ode) return 0;
  double position = 0;
  guarded("getJointMotorPosition", [&] {
    switch (dJointGetType(ode)) {
      case dJointTypeHinge: position = dJointGetHingeAngle(ode); break;
      case dJointTypeUniversal:
        // Axis counts only for a universal joint: 0 picks the first angle, other values the
        // second.
        position = axis == 0 ? dJointGetUniversalAngle1(ode) : dJointGetUniversalAngle2(ode);
        break;
      case dJointTypeSlider: position = dJointGetSliderPosition(ode); break;
      default: break;
    }
  });
  return position;
}

void ODEWorld::driveJointMotor(const Joint& joint, int axis, double maxForce, double velocity) {
  dJointID ode = getOdeJoint(joint);
  if (!ode) return;
  guarded("driveJointMotor", [&] {
    switch (dJointGetType(ode)) {
      case dJointTypeHinge:
        dJointSetHingeParam(ode, dParamFMax, maxForce);
        dJointSetHingeParam(ode, dParamVel, velocity);
        break;
      case dJointTypeUniversal:
        dJointSetUniversalParam(ode, axis == 0 ? dParamFMax : dParamFMax2, maxForce);
        dJointSetUniversalParam(ode, axis == 0 ? dParamVel : dParamVel2, velocity);
        break;
      case dJointTypeSlider:
        dJointSetSliderParam(ode, dParamFMax, maxForce);
        dJointSetSliderParam(ode, dParamVel, velocity);
        break;
      default: return;
    }
    // Setting motor parameters does not wake a disabled body, so without this a resting creature
    // would ignore its muscles. A null body means that side is attached to the static environment.
    for (int i = 0; i < 2; i++)
      if (dBodyID b = dJointGetBody(ode, i)) dBodyEnable(b);
  });
}
