// neuro/ni_gyro_p.cpp - NI_GyroP, the Part tilt sensor "Gpart".
#include "neuro/ni_gyro_p.h"

#include "foundation/param/member_offset.h"
#include "model/neuro.h"
#include "neuro/neuro_body.h"
#include <cmath>

namespace {
constexpr ParamEntry partGyroTable[] = {
    {"Part Gyroscope", 1, 2, "Gpart", nullptr, 0, nullptr, nullptr, nullptr},
    {"ry", 1, 0, "rotation.y", "f -6.282 6.282 0", MEMBER_OFFSET(NI_GyroP::Properties, ry), nullptr, nullptr, nullptr},
    {"rz", 1, 0, "rotation.z", "f -6.282 6.282 0", MEMBER_OFFSET(NI_GyroP::Properties, rz), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(partGyroTable));
// Scales radians so that a right angle becomes 1.
constexpr double kTwoOverPi = 0.6366197723675814;
}  // namespace

NI_GyroP::NI_GyroP() : props{0, 0} { bindProperties(partGyroTable, &props); }

bool NI_GyroP::lateinit() {
  if (!neuro->part) return false;
  // Computed once from ry and rz; go() and getOrientation() use this result, not the properties.
  sensorOrient = Orient(Pt3D(0, props.ry, props.rz));
  priority = 0;
  return true;
}

void NI_GyroP::go() {
  NeuroBody* body = getBody();
  Orient partOrient;
  // Without a body or an orientation the state is not set in this step.
  if (!body || !body->getPartOrientation(*neuro->part, partOrient)) return;
  Pt3D v = partOrient.transform(sensorOrient.x);
  // The square root is never negative, so the angle stays within ±90 degrees and the result within
  // -1..1. An axis of (1, 0, 1) gives 45 degrees, thus 0.5.
  setState(std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y)) * kTwoOverPi);
}
