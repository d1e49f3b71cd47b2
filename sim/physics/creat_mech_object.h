// sim/physics/creat_mech_object.h - CreatMechObject, the mechanical body built from a creature's Model.
//
// One MechPart per Part and one MechJoint per Joint, linked to their model
// elements both ways through the body's user-data slots (sim/physics/mech_user_slots.h).
// A part's Kinetrel mass is the number of joints attached to it (1 without
// joints). Only one body may be attached to a Model at a time.
#pragma once

#include "sim/physics/mech_object.h"
#include <cstdint>

class Model;

class CreatMechObject : public MechObject {
 public:
  // Builds the body; an invalid Model gives an empty body with built 0.
  // bnoiseVel > 0 adds (u - 0.5) * bnoiseVel to each velocity component.
  CreatMechObject(Model& model, double bnoiseVel = 0);

  Model* getModel() const { return model; }
  bool isBuilt() const { return built != 0; }

 private:
  Model* model;
  int32_t built = 1;
};
