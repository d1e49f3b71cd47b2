// neuro/ni_rot_muscle.cpp - NI_RotMuscle, the rotation muscle "@".
#include "neuro/ni_rot_muscle.h"

#include "foundation/param/member_offset.h"
#include <cmath>

namespace {
constexpr ParamEntry rotationMuscleTable[] = {
    {"Rotation muscle", 1, 1, "@", nullptr, 0, nullptr, nullptr, nullptr},
    {"p", 0, 0, "power", "f 0.0 1.0 1.0", MEMBER_OFFSET(NI_Muscle::Properties, power), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(rotationMuscleTable));
}  // namespace

// Shares its claim bit with the muscle for solids on axis 0, so one Joint cannot have both active.
NI_RotMuscle::NI_RotMuscle() : NI_MuscleR(kRotationClaim, 1.0, rotationMuscleTable) {}

double NI_RotMuscle::kinetrelRange() const { return M_PI; }

// The sign is opposite to the built-in engine's: state 0.5 gives -π/2 here, while goKinetrel aims
// at the start angle plus π/2.
double NI_RotMuscle::odeTarget(double m) const { return -M_PI * m; }
