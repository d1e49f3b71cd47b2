// neuro/ni_muscle.cpp - NI_Muscle, the base of the muscles that move a Joint.
#include "neuro/ni_muscle.h"

#include "foundation/log/log.h"
#include "model/joint.h"
#include "model/neuro.h"
#include "neuro/neuro_body.h"
#include <algorithm>
#include <cmath>

namespace {
// Also the unit in which kinetrelStep reports movement to spendMuscleEnergy.
constexpr double kMaxStep = 0.08;        // the built-in engine's speed limit per step
constexpr double kStepChange = 0.01;     // largest change of the speed from one step to the next
constexpr double kForcePerPower = 0.1;
}  // namespace

NI_Muscle::NI_Muscle(int32_t claim, double defaultPower, const ParamEntry* table)
    : props{defaultPower, 1.0, 0}, claimBit(claim) {
  bindProperties(table, &props);
}

bool NI_Muscle::lateinit() {
  Joint* joint = neuro->joint;
  if (!joint) return false;
  // Each kind of muscle has its own bit, so a bend and a linear muscle can share a Joint, but the
  // second of one kind loses.
  if (joint->flags & claimBit) {
    logPrintf("NI_Muscle", "lateinit", LOG_WARN, "muscle \"%s\" (neuro#%d) disabled on joint#%d",
              neuro->getDetails().c_str(), neuro->refno, joint->refno);
    // Drops the claim but lateinit still returns true, so the loser is not reported as a failure.
    claimBit = 0;
  } else {
    joint->flags |= claimBit;
  }
  priority = 2;
  // Set before the first followState(), which then starts from the neuron's initial state without
  // a jump.
  smoothedState = neuro->state;
  // The subclass hook runs last, when the Joint is known to exist.
  start();
  return true;
}

void NI_Muscle::go() {
  if (isDisabled()) return;
  setState(std::clamp(getWeightedInputState(0), -1.0, 1.0));
}

double NI_Muscle::kinetrelStep(double x0, double target, double force, double lo, double hi) {
  const double maxForce = kForcePerPower * props.power;
  // The limit grows with power up to 0.25, where 0.32 × 0.25 = 0.08; more power adds force but no
  // speed.
  const double maxStep = std::min(0.32 * props.power, kMaxStep);
  // Without power (p = 0) nothing moves and nothing is charged.
  if (maxForce <= 0) return x0;
  // Dividing by kForcePerPower leaves a value within ±power, used only for the energy charge.
  const double clampedForce = std::clamp(force, -maxForce, maxForce) / kForcePerPower;
  if (std::fabs(target - x0) > maxStep) target = target > x0 ? x0 + maxStep : x0 - maxStep;
  // A force equal to maxForce shifts the target by one full maxStep.
  target += maxStep * force / maxForce;
  target = force < 0 ? std::max(target, lo) : std::min(target, hi);
  double t = std::clamp(target - x0, -maxStep, maxStep);
  // Limits acceleration: from rest, the full step of 0.08 takes eight calls, at 0.01 more each.
  if (std::fabs(t - lastStep) > kStepChange) t = t > lastStep ? lastStep + kStepChange : lastStep - kStepChange;
  lastStep = t;
  // Stays at x0 while the step still points away from the target, so a reversal first brakes in
  // place through lastStep.
  double result = x0;
  if (target > x0 && t > 0)
    result = std::min(target, x0 + t);
  else if (target < x0 && t < 0)
    result = std::max(target, x0 + t);
  if (NeuroBody* body = getBody())
    body->spendMuscleEnergy(std::fabs(clampedForce), (x0 - result) / kMaxStep * clampedForce);
  return result;
}

double NI_Muscle::followState(NeuroBody& body) {
  NeuroBody::OdeMuscleSettings settings = body.getOdeMuscleSettings();
  double limit = settings.speed * settings.step;
  // Moves towards the state by at most limit: from 0 with limit 0.1, a state of 1 gives 0.1, then
  // 0.2.
  smoothedState = std::max(smoothedState - limit, std::min(neuro->state, smoothedState + limit));
  return smoothedState;
}

double NI_Muscle::odeMaxForce(NeuroBody& body) const {
  NeuroBody::OdeMuscleSettings settings = body.getOdeMuscleSettings();
  // Linear between the two settings: forces 1 to 5 at power 0.25 give 2.
  return settings.minForce + (settings.maxForce - settings.minForce) * props.power;
}

bool NI_Muscle::odeReady(NeuroBody& body, bool checkOwner) {
  if (!body.isBodySimulated()) return false;
  // Done before asking for the motor, and only once the body is simulated.
  body.releaseOdeFixedJoints();
  // A null Neuro is passed when the caller does not want the owner compared.
  return body.hasOdeMotor(*neuro->joint, checkOwner ? neuro : nullptr);
}
