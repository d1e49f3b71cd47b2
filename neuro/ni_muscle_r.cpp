// neuro/ni_muscle_r.cpp - NI_MuscleR, the base of the muscles that turn a Joint.
#include "neuro/ni_muscle_r.h"

#include "model/neuro.h"
#include "neuro/neuro_body.h"
#include <cmath>

namespace {
// Returns a reference into the point, so assigning through it changes that one angle and leaves
// the other two as read; any index besides 0 and 1 selects z.
double& component(Pt3D& p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }
}  // namespace

void NI_MuscleR::start() {
  NeuroBody* body = getBody();
  // A missing body or an unreadable rotation makes the range centre on zero angles.
  if (!body || !body->getJointRotation(*neuro->joint, startRotation)) startRotation = Pt3D(0, 0, 0);
  totalAngle = 0;
}

void NI_MuscleR::goPhysics() {
  NeuroBody* body = getBody();
  if (isDisabled() || !body) return;
  if (body->usesOde())
    goOde(*body);
  else
    goKinetrel(*body);
}

void NI_MuscleR::goKinetrel(NeuroBody& body) {
  Pt3D rotation;
  if (!body.getJointRotation(*neuro->joint, rotation)) return;
  const int angle = kinetrelAngle();
  const double range = kinetrelRange();
  const double start = component(startRotation, angle);
  Pt3D torque = body.getJointTorque(*neuro->joint);
  double& x0 = component(rotation, angle);
  // The target is centred on the start angle, not on zero: start 0.5, range π and state -1 ask for
  // 0.5 - π, which is also the lower bound.
  double moved = kinetrelStep(x0, neuro->state * range + start, component(torque, angle), start - range,
                              start + range);
  if (moved == x0) return;
  x0 = moved;
  body.setJointRotation(*neuro->joint, rotation);
}

void NI_MuscleR::goOde(NeuroBody& body) {
  if (!odeReady(body, odeJointIsOwn())) return;
  const double target = odeTarget(followState(body));
  const int axis = odeAxis();
  // The remainder folds the change into -π..π, so a reading that wraps still counts as a small
  // turn: with totalAngle 3.1 and a motor reading of -3.1, the difference -6.2 becomes about 0.083
  // and the total 3.183. This holds while the joint turns less than half a turn between calls.
  double turn = std::remainder(body.getOdeMotorPosition(*neuro->joint, axis) - totalAngle, 2 * M_PI);
  totalAngle += turn;
  body.driveOdeMotor(*neuro->joint, axis, odeMaxForce(body), target - totalAngle);
}
