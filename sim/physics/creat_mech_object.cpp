// sim/physics/creat_mech_object.cpp - CreatMechObject, the mechanical body built from a creature's Model.
#include "sim/physics/creat_mech_object.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/part.h"
#include "sim/physics/mech_user_slots.h"

// Builds a body from a Model: parts first, then joints, then a mass for the parts that got none.
// Body and model are linked through their user-data slots before the validity check, so even a
// body left empty is linked. A Model still being built is accepted with a warning.
CreatMechObject::CreatMechObject(Model& model, double bnoiseVel) : model(&model) {
  userData[bodyMechSlot()] = &model;
  model.userdata[bodyModelSlot()] = this;
  if (model.getState() == Model::STATE_BUILDING)
    logPrintf("Creature", "makeMechObject", LOG_WARN, "model not completed - missing close()");
  if (!model.isValid() && model.getState() != Model::STATE_BUILDING) {
    built = 0;
    return;
  }
  for (int i = 0; i < model.getPartCount(); i++) {
    MechPart* part = addPart();
    part->setFromPart(*model.getPart(i));
    // Cleared so that the joints added below can count themselves into it.
    part->m = 0;
    if (bnoiseVel > 0) {
      RandomGenerator& random = getRandomGenerator();
      part->v.x += (random.nextUnit() - 0.5) * bnoiseVel;
      part->v.y += (random.nextUnit() - 0.5) * bnoiseVel;
      part->v.z += (random.nextUnit() - 0.5) * bnoiseVel;
    }
  }
  for (int i = 0; i < model.getJointCount(); i++) addJoint()->setFromJoint(*model.getJoint(i));
  // Parts without joints still have mass 0 here, with which the Kinetrel integrator would ignore
  // every force on them.
  for (int i = 0; i < getPartCount(); i++)
    if (getPart(i)->m <= 0.001) getPart(i)->m = 1;
}
