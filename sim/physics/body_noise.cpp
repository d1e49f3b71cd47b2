// sim/physics/body_noise.cpp - BodyNoise, the process-wide settings that disturb newly built creature bodies.
#include "sim/physics/body_noise.h"

#include "foundation/param/param.h"
#include "sim/coop/slave_threads.h"

namespace {

// Exposes the two noise amplitudes as settings. Each table entry pairs a getter and a setter made
// from a member pointer, and both work on whatever object the Param is bound to, here the single
// global() instance.
template <double BodyNoise::*field>
void getNoise(void* object, ExtValue* result) {
  result->setDouble(static_cast<BodyNoise*>(object)->*field);
}

// name: the field's, for the refusal.
template <double BodyNoise::*field, const char* name>
int setNoise(void* object, const ExtValue* value) {
  // The write permission is asked first, so a refused write leaves the value as it was and reports
  // no change.
  if (!SlaveThreads::allowWrite("BodyNoise", name)) return 0;
  double& stored = static_cast<BodyNoise*>(object)->*field;
  double v = value->getDouble();
  if (stored == v) return 0;
  stored = v;
  return PSET_CHANGED;
}

// These names are named arrays because a string literal cannot be a template argument, and
// setNoise takes the name as one.
constexpr char kStruct[] = "bnoise_struct";
constexpr char kVel[] = "bnoise_vel";

constexpr ParamEntry bodyNoiseTable[] = {
    {"Creature: Imperfection", 1, 2, "BodyNoise", nullptr, 0, nullptr, nullptr, nullptr},
    {kStruct, 0, 0, "Body disturbance", "f 0 10 0", 0, getNoise<&BodyNoise::bnoise_struct>,
     setNoise<&BodyNoise::bnoise_struct, kStruct>,
     "When >0, body constructs of creatures (position of Parts) will be randomly disturbed when they are created."},
    {kVel, 0, 0, "Initial movement", "f 0 10 0", 0, getNoise<&BodyNoise::bnoise_vel>,
     setNoise<&BodyNoise::bnoise_vel, kVel>,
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
  // Calling global() here builds the settings object on first use, so the Param is never bound to
  // one that is not yet constructed.
  static Param param(bodyNoiseTable, &global());
  return param;
}
