// neuro/ni_bend_muscle.cpp - NI_BendMuscle, the bend muscle "|".
#include "neuro/ni_bend_muscle.h"

#include "foundation/param/member_offset.h"
#include <cmath>

namespace {
// Offsets point into NI_Muscle::Properties because the values live in the base class's props.
constexpr ParamEntry bendMuscleTable[] = {
    {"Bend muscle", 1, 2, "|", nullptr, 0, nullptr, nullptr, nullptr},
    {"p", 0, 0, "power", "f 0.0 1.0 0.25", MEMBER_OFFSET(NI_Muscle::Properties, power), nullptr, nullptr, nullptr},
    {"r", 0, 0, "bending range", "f 0.0 1.0 1.0", MEMBER_OFFSET(NI_Muscle::Properties, range), nullptr, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(bendMuscleTable));
}  // namespace

// The 0.25 repeats the default of "p" in the table; keep the two equal.
NI_BendMuscle::NI_BendMuscle() : NI_MuscleR(kBendClaim, 0.25, bendMuscleTable) {}

double NI_BendMuscle::kinetrelRange() const { return M_PI * props.range; }

// Opposite in sign to the state: m = 1 with range 0.5 gives a target of -π/2.
double NI_BendMuscle::odeTarget(double m) const { return -M_PI * props.range * m; }
