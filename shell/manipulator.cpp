// shell/manipulator.cpp - Manipulator: holding, pulling, lifting and the marker body.
#include "shell/manipulator.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "model/geno.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_world.h"
#include "sim/population/creature.h"
#include "sim/simulator/simulator.h"
#include <cstdlib>

// Holds one part by registering two callbacks at grab, one on the world's steps and one on the
// creature's deletion; release undoes both. A world step enters through stepCallback into step,
// which moves the target and the marker and then pulls the part. The marker body is built at a
// grab, kept by markerOwner and from then on only added to a world and removed from it.
Manipulator::Manipulator() = default;

Manipulator::~Manipulator() {
  release();
  if (MechObject* marker = getMarker(); marker && marker->world) marker->world->remove(marker);
}

MechObject* Manipulator::getMarker() const { return markerOwner ? markerOwner->getBody() : nullptr; }

void Manipulator::grab(MechPart* part) {
  if (!part || part == heldPart) return;
  // Letting go comes before the check of the new part, so grabbing an unusable part still drops
  // the one held.
  release();
  if (!part->owner || !part->owner->world) return;  // a part of no body in a world cannot be pulled
  target = part->pos;
  heldBody = part->owner;
  heldBody->holders++;
  world = heldBody->world;
  heldPart = part;
  stepNode = world->stepCallbacks.add(new FunctionCallbackNode(&Manipulator::stepCallback, this));
  heldCreature = heldBody->creature;
  if (heldCreature) deleteNode = heldCreature->onDelete.add(new FunctionCallbackNode(&Manipulator::creatureGone, this));
  grip = -GRIP_STEPS;
  showMarker();
}

// Both nodes come off their lists before the pointers are cleared, since the callbacks carry this
// manipulator's address. With nothing held, only the marker is taken out.
void Manipulator::release() {
  if (heldBody) {
    heldBody->holders--;
    if (heldCreature) heldCreature->onDelete.remove(deleteNode);
    world->stepCallbacks.remove(stepNode);
    deleteNode = stepNode = nullptr;
    heldBody = nullptr;
    heldPart = nullptr;
    heldCreature = nullptr;
  }
  if (MechObject* marker = getMarker(); marker && marker->world) marker->world->remove(marker);
}

void Manipulator::creatureGone(void* self, intptr_t) {
  auto* m = static_cast<Manipulator*>(self);
  m->release();
  m->grip = GRIP_STEPS;
}

void Manipulator::stepCallback(void* self, intptr_t) { static_cast<Manipulator*>(self)->step(); }

void Manipulator::showMarker() {
  if (!markerOwner && simulator) {
    auto owner = std::make_unique<Creature>(simulator->getNeuroNetConfig(), Geno(SString(MARKER_GENOTYPE)), false,
                                            &simulator->getSignalChannels(), true, 0, 0, false);
    if (owner->isValid() && owner->getBody()->getPartCount() > 0) {
      MechObject* marker = owner->getBody();
      marker->setCollisionMasks(0, 0);
      marker->bodyFlags = (marker->bodyFlags & ~MechObject::SURFACE_CONTACT) | MARKER_FLAG;  // not pickable
      markerOwner = std::move(owner);
    } else {
      logPrintf("Manipulator", "showMarker", LOG_ERROR, "the marker body could not be built");
    }
  }
  if (MechObject* marker = getMarker(); marker && !marker->world) world->add(marker);
}

void Manipulator::step() {
  if (grip > GRIP_STEPS - 1 || !heldPart) return;
  if (grip != 0) grip++;

  heldBody->updateBoundingBox();
  Pt3D below(target.x, target.y, heldBody->boxLow.z - LIFT_CLEARANCE), contact;
  // The probe takes x and y from the target but z from the body's low side. The limit is checked
  // before adding, so the target can end just above it.
  if (world->testSurfaces(below, below, contact) && target.z < LIFT_LIMIT) target.z += LIFT_PER_STEP;

  if (MechObject* marker = getMarker()) {
    MechPart* p = marker->getPart(0);
    p->pos = target;
    p->orient = Orient::identity;
    p->v = Pt3D();
    marker->updateBoundingBox();
    marker->changeCounter++;
  }

  const Pt3D d = target - heldPart->pos;
  // The first step raises grip from -20 to -19, so the factor is 1/20 = 0.05; from the twentieth
  // step on grip stays 0 and the factor is 1.
  const double s = double(GRIP_STEPS - std::abs(grip)) / GRIP_STEPS;
  heldPart->applyForce(d * s);
  heldPart->v = heldPart->v * 0.5;
}
