// sim/physics/body_noise.cpp - BodyNoise, the process-wide settings that disturb newly built creature bodies.
#include "sim/physics/body_noise.h"

#include "foundation/param/param.h"
#include <cstddef>

namespace {

constexpr ParamEntry bodyNoiseTable[] = {
    {"Creature: Imperfection", 1, 2, "BodyNoise", nullptr, 0, nullptr, nullptr, nullptr},
    {"bnoise_struct", 0, 0, "Body disturbance", "f 0 10 0", offsetof(BodyNoise, bnoise_struct), nullptr, nullptr,
     "When >0, body constructs of creatures (position of Parts) will be randomly disturbed when they are created."},
    {"bnoise_vel", 0, 0, "Initial movement", "f 0 10 0", offsetof(BodyNoise, bnoise_vel), nullptr, nullptr,
     "Random velocities will be applied to all body Parts (in Kinetrel) or rigid segments (in ODE) of newly created "
     "creatures."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(bodyNoiseTable));

}  // namespace

BodyNoise& BodyNoise::global() {
  static BodyNoise noise;
  return noise;
}

Param& BodyNoise::getStaticParam() {
  static Param param(bodyNoiseTable, &global());
  return param;
}
