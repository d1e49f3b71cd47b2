// neuro/ni_solid_muscle.cpp - NI_SolidMuscle, the muscle for solids "M".
#include "neuro/ni_solid_muscle.h"

#include "foundation/param/member_offset.h"
#include "model/joint.h"
#include "model/neuro.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr ParamEntry solidMuscleTable[] = {
    {"Muscle for solids", 1, 2, "M", nullptr, 0, nullptr, nullptr, nullptr},
    {"p", 0, 0, "power", "f 0.0 1.0 1.0", MEMBER_OFFSET(NI_Muscle::Properties, power), nullptr, nullptr, nullptr},
    {"a", 0, 0, "axis", "d 0 1 0", MEMBER_OFFSET(NI_Muscle::Properties, axis), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(solidMuscleTable));
}  // namespace

// The claim bit passed here is provisional, because the axis property is not final until lateinit.
NI_SolidMuscle::NI_SolidMuscle() : NI_MuscleR(kRotationClaim, 1.0, solidMuscleTable) {}

bool NI_SolidMuscle::lateinit() {
  // The bit has to be chosen before the base lateinit runs, since that is where the Joint is
  // claimed.
  claimBit = props.axis == 0 ? kRotationClaim : kBendClaim;
  return NI_MuscleR::lateinit();
}

double NI_SolidMuscle::kinetrelRange() const { return M_PI; }

double NI_SolidMuscle::odeTarget(double m) const {
  const double* limits = neuro->joint->hinge_limit_x;
  // Maps -1..1 linearly onto the limits: with limits -1 and 2, state -1 gives -1, 0 gives the
  // middle 0.5 and 1 gives 2. The clamp keeps the target within the limits for states beyond ±1.
  return std::clamp(m, -1.0, 1.0) * (limits[1] - limits[0]) / 2 + (limits[0] + limits[1]) / 2;
}
