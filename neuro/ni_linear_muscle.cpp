// neuro/ni_linear_muscle.cpp - NI_LinearMuscle, the linear muscle "LMu".
#include "neuro/ni_linear_muscle.h"

#include "foundation/param/member_offset.h"
#include "model/neuro.h"
#include "neuro/neuro_body.h"
#include <algorithm>

namespace {
constexpr ParamEntry linearMuscleTable[] = {
    {"Linear muscle [EXPERIMENTAL!]", 1, 1, "LMu", nullptr, 0, nullptr, nullptr, nullptr},
    {"p", 0, 0, "power", "f 0.01 1.0 1.0", MEMBER_OFFSET(NI_Muscle::Properties, power), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(linearMuscleTable));
constexpr double kMaxExtension = 0.5;  // of the rest length, either way
}  // namespace

NI_LinearMuscle::NI_LinearMuscle() : NI_Muscle(kLinearClaim, 1.0, linearMuscleTable) {}

void NI_LinearMuscle::start() {
  NeuroBody* body = getBody();
  // A zero rest vector makes restLength 0, so both engines' targets below scale to 0.
  if (!body || !body->getJointDelta(*neuro->joint, restDelta)) restDelta = Pt3D(0, 0, 0);
  restLength = restDelta.length();
  // Fixed at the start; later changes of the Neuro's rotation do not turn the muscle.
  muscleOrient = Orient(neuro->rot);
  extension = 0;
}

void NI_LinearMuscle::goPhysics() {
  NeuroBody* body = getBody();
  if (isDisabled() || !body) return;
  const double s = std::clamp(neuro->state, -1.0, 1.0);
  if (!body->usesOde()) {
    // Passes no force, so kinetrelStep moves by the state alone and charges no force.
    extension = kinetrelStep(extension, s, 0, -kMaxExtension, kMaxExtension);
    // Always added to the rest vector, so errors do not pile up: extension 0.25 at rest length 2
    // adds 0.5 along the axis.
    body->setJointDelta(*neuro->joint, restDelta + muscleOrient.x * (extension * restLength));
    return;
  }
  if (!odeReady(*body, true)) return;
  // The sign is reversed for the motor: a followed state of 1 at rest length 2 gives -1.
  const double target = followState(*body) * restLength * -kMaxExtension;
  // The last argument is the distance still to go, not the target itself.
  body->driveOdeMotor(*neuro->joint, 0, odeMaxForce(*body), target - body->getOdeMotorPosition(*neuro->joint, 0));
}
