// sim/population/creature.cpp - Creature: construction, life state, performance, energy, movement and collisions.
#include "sim/population/creature.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "model/auto_name.h"
#include "model/joint.h"
#include "model/neuro.h"
#include "model/part.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_impl.h"
#include "script/classes/dictionary_object.h"
#include "sim/physics/creat_mech_object.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/physics/mech_joint.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine.h"
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

// Builds a creature, measures and feeds it while it lives, and takes it apart in a fixed order.
// Both constructors end in finishConstruction, which makes the body, then the network, then calls
// beginLife to reset the counters. The body's parts hold the true positions; center is a cached
// mean of them, with centerValid telling whether it can be reused. samplePerformance turns the
// steps counted in periodSteps into distance and averages, while the energy methods change the
// energy field directly.
std::mutex uidMutex;
uint64_t uidCounter = 0;  // the number the next creature gets
std::mutex numMutex;
int32_t lastNum = 0;

uint64_t nextUid() {
  std::lock_guard<std::mutex> lock(uidMutex);
  return uidCounter++;
}

}  // namespace

int32_t Creature::getLastNum() {
  std::lock_guard<std::mutex> lock(numMutex);
  return lastNum;
}

void Creature::setLastNum(int32_t value) {
  std::lock_guard<std::mutex> lock(numMutex);
  lastNum = value;
}

// Comparison and store share one lock, so two threads raising the number at once cannot leave the
// smaller value behind.
void Creature::raiseLastNum(int32_t value) {
  std::lock_guard<std::mutex> lock(numMutex);
  if (value > lastNum) lastNum = value;
}

int32_t Creature::takeNextNum() {
  std::lock_guard<std::mutex> lock(numMutex);
  return ++lastNum;
}

Creature::Creature(NeuroNetConfig& netConfig, const Geno& genotype, bool buildMaps, SigChannels* channels,
                   bool noNetwork, double bodyDisturbance, double bodyVelocityNoise, bool takeUid)
    : model(genotype, Model::SHAPETYPE_UNKNOWN, buildMaps, false, false), netConfig(&netConfig) {
  finishConstruction(netConfig, channels, noNetwork, bodyDisturbance, bodyVelocityNoise, takeUid);
}

Creature::Creature(NeuroNetConfig& netConfig, const Model& source, SigChannels* channels)
    : model(source, false, false, false), netConfig(&netConfig) {
  finishConstruction(netConfig, channels, false, 0, 0, true);
}

void Creature::finishConstruction(NeuroNetConfig& config, SigChannels* signalChannels, bool noNetwork,
                                  double disturbance, double velocityNoise, bool takeUid) {
  this->channels = signalChannels;
  data = DictionaryObject::makeDynamicObject(new DictionaryObject());
  // Has to come before the body is made from the Model, so that the body starts from the shifted
  // parts.
  model.disturbParts(disturbance);
  if (takeUid) uidNumber = nextUid();
  if (model.getSourceGeno().getName().len() == 0) model.getSourceGeno().setName(makeAutoName(model));
  auto* mech = new CreatMechObject(model, velocityNoise);
  body.reset(mech);
  // A failed build leaves valid false, with no network and beginLife not run, so callers check
  // isValid before using the creature.
  if (!mech->isBuilt()) return;
  mech->creature = this;
  if (!noNetwork) neuralNet = new NeuroNetImpl(model, config, signalChannels, this);
  valid = true;
  beginLife();
}

Creature::~Creature() {
  // Teardown starts by cutting outside links: the energy manager lets go of the creature and the
  // script handles expire while all members still exist.
  if (transferEndpoint.manager) transferEndpoint.manager->detachCreature(this);
  selfAnchor.expire();
  signalsAnchor.expire();
  signalSet.clear();
  if (!deleteNotified) {
    // Set before the listeners run, so they are notified once at most. They still find the Model
    // and the body in place.
    deleteNotified = 1;
    onDelete.action(reinterpret_cast<intptr_t>(this));
    while (onDelete.size() > 0) onDelete.remove(onDelete.get(0));
  }
  // The world has to drop the body before reset frees it, or it would keep a dangling pointer.
  if (body && body->world) body->world->remove(body.get());
  body.reset();
  // The Model member goes last; its delete listeners take the network with it.
}

double Creature::transferEnergy(Creature* recipient, bool useCollisionParts, MechPart* sourcePart,
                                MechPart* recipientPart, double requested) {
  if (requested < 0) {
    logPrintf("Creature", "transferEnergyTo", LOG_WARN, "Requested energy amount must not be negative (%g)",
              requested);
    return 0;
  }
  if (!recipient) return 0;
  // Debt counts as nothing to give: with energy 5 a request for 8 moves 5, and with energy -2 it
  // moves 0.
  double moved = std::min(std::max(energy, 0.0), requested);
  energy -= moved;
  recipient->energy += moved;
  if (!transferEndpoint.manager) return moved;
  // Parts passed by the caller are dropped in this mode. If the current collision is not between
  // these two creatures, both stay null and the transfer is recorded without parts.
  if (useCollisionParts) {
    sourcePart = recipientPart = nullptr;
    LiveLibrary* library = population ? population->getLibrary() : nullptr;
    if (library && library->inCollisionHandler && library->collisionParts[0] && library->collisionParts[1]) {
      auto ownerOf = [](MechPart* part) { return part->owner ? part->owner->creature : nullptr; };
      // The giver may be either side of the collision, so both orders of the pair are tried.
      for (int first = 0; first < 2; first++)
        if (ownerOf(library->collisionParts[first]) == this &&
            ownerOf(library->collisionParts[1 - first]) == recipient) {
          sourcePart = library->collisionParts[first];
          recipientPart = library->collisionParts[1 - first];
          break;
        }
    }
  }
  transferEndpoint.manager->record(this, sourcePart, recipient, recipientPart, moved);
  return moved;
}

SString Creature::getUid() const {
  char text[32];
  snprintf(text, sizeof text, "c%llu", static_cast<unsigned long long>(uidNumber));
  return SString(text);
}

int Creature::getIndex() { return population ? population->indexOfCreature(this) : -1; }

void Creature::beginLife() {
  calcCenterOfGravity(center);
  // Makes the first period measure travel from the place of birth.
  lastCenter = center;
  lifespan = steps_after_birth = steps_in_lifespan = 0;
  distance = velocity = vertvel = vertpos = 0;
  sumVerticalMove = sumWeightedHeight = 0;
  c_velocity = c_vertvelocity = c_vertpos = 0;
  idleen = 0;
  periodSteps = 0;
  centerValid = false;
  energy = model.startenergy;
  // During construction no population is set yet, so the fallbacks OFF and ON apply; a group's
  // initial settings take effect only when this runs again after setPopulation.
  perf_measuring = population ? population->initial_perf_measuring : OFF;
  nn_active = population ? population->initial_nn_active : ON;
}

// A plain mean of part positions that ignores mass; a body without parts gives the origin.
void Creature::calcCenterOfGravity(Pt3D& out) const {
  out = Pt3D(0, 0, 0);
  int count = body ? body->getPartCount() : 0;
  if (count == 0) return;
  for (int i = 0; i < count; i++) out += body->getPart(i)->pos;
  out *= 1.0 / count;
}

void Creature::ensureCenterOfGravity() {
  if (centerValid) return;
  calcCenterOfGravity(center);
  centerValid = true;
}

bool Creature::samplePerformance() {
  if (periodSteps == 0) return false;
  if (perf_measuring == OFF) return true;
  calcCenterOfGravity(center);
  centerValid = true;
  if (perf_measuring == ON) {
    // Raised before the averages below divide by it. A 10-step period that moves 2 gives
    // c_velocity 0.2; if that brings lifespan to 40 and distance to 4, velocity is 0.1.
    lifespan += periodSteps;
    double d = (center - lastCenter).length();
    double vertical = std::fabs(center.z - lastCenter.z);
    c_vertpos = center.z;
    c_velocity = d / periodSteps;
    c_vertvelocity = vertical / periodSteps;
    distance += d;
    sumVerticalMove += vertical;
    // Weighting by steps keeps periods of unequal length fair: 10 steps at height 1 and 30 at
    // height 2 average 70 / 40 = 1.75.
    sumWeightedHeight += periodSteps * center.z;
    periodSteps = 0;
    velocity = distance / lifespan;
    vertvel = sumVerticalMove / lifespan;
    vertpos = sumWeightedHeight / lifespan;
  } else if (perf_measuring == WAITING) {
    // Steps spent waiting are discarded and never reach lifespan.
    periodSteps = 0;
    // Moving less than stabledist in one period counts as settled. Measuring then begins with the
    // next period, and lastCenter is updated below, so the settling drift adds no distance.
    if (population && (center - lastCenter).length() < population->stabledist) {
      perf_measuring = ON;
      if (nn_active == WAITING) nn_active = ON;
    }
  }
  lastCenter = center;
  return true;
}

void Creature::applyAssimilation() {
  if (!population || !(population->en_assim > 0)) return;
  double total = 0;
  for (int i = 0; i < model.getJointCount(); i++) {
    Joint* j = model.getJoint(i);
    if (!j->part1 || !j->part2) continue;
    double s = j->part1->assim + j->part2->assim;
    // Written as a negated comparison so that NaN is skipped as well as zero and negative sums.
    if (!(s > 0)) continue;
    auto* m1 = static_cast<MechPart*>(j->part1->userdata[bodyModelSlot()]);
    auto* m2 = static_cast<MechPart*>(j->part2->userdata[bodyModelSlot()]);
    if (!m1 || !m2) continue;
    Pt3D v = m2->pos - m1->pos;
    double length = v.length();
    if (!(length > 0)) continue;
    // The factor runs from 0.5 for a horizontal joint to 1 for a vertical one: with s = 2 they add
    // 1 and 2.
    total += s * 0.5 * (1 + std::fabs(v.z) / length);
  }
  energy += population->en_assim * total;
}

void Creature::applyIdleEnergy() {
  // Idling costs nothing while the creature is still settling.
  if (perf_measuring != WAITING) energy -= idleen;
}

// Requires a creature built with a network, as neuralNet is used unchecked.
void Creature::stepNeuralNet(int networkSteps, int physicsSteps) {
  for (int i = 0; i < networkSteps; i++) neuralNet->simulateStep();
  for (int i = 0; i < physicsSteps; i++) neuralNet->simulatePhysics();
}

void Creature::moveBy(const Pt3D& shift, bool moveLastCenter) {
  body->move(shift);
  center += shift;
  // Shifting lastCenter too hides the move from samplePerformance; without it the shift counts as
  // distance travelled.
  if (moveLastCenter) lastCenter += shift;
}

void Creature::applyDrive() {
  Pt3D zero(0, 0, 0);
  // driveLocal is turned by the first part's orientation, so it follows the body's heading, while
  // drive stays in world axes. Both count as travel.
  if (!(driveLocal == zero) && body->getPartCount() > 0) moveBy(body->getPart(0)->orient.transform(driveLocal), false);
  if (!(drive == zero)) moveBy(drive, false);
}

double Creature::getBboxGroundOffset() {
  body->updateBoundingBox();
  if (model.getShapeType() != Model::SHAPETYPE_BALL_AND_STICK) return 0;
  // Height of the box bottom relative to the lowest part centre: a box bottom at 1 and a centre at
  // 1.5 give -0.5, which a part radius of 0.5 brings to 0.
  double offset = body->boxLow.z - body->boxLowest;
  // The radius the engine gives the parts; a zero one is not added, which would turn -0 into 0.
  if (double radius = body->world ? body->world->getEngine().getPartRadius() : 0) offset += radius;
  return offset;
}

// The local frame has its origin at the middle of the bounding box and the axes of the first part,
// or the world's axes when there are no parts.
Pt3D Creature::localToWorld(const Pt3D& local) {
  body->updateBoundingBox();
  Pt3D centre = (body->boxLow + body->boxHigh) * 0.5;
  const Orient& axes = body->getPartCount() > 0 ? body->getPart(0)->orient : Orient::identity;
  return axes.transform(local) + centre;
}

Pt3D Creature::worldToLocal(const Pt3D& world) {
  body->updateBoundingBox();
  Pt3D centre = (body->boxLow + body->boxHigh) * 0.5;
  const Orient& axes = body->getPartCount() > 0 ? body->getPart(0)->orient : Orient::identity;
  // Undoes localToWorld in reverse order: the centre is subtracted first, then the rotation is
  // reversed.
  return axes.revTransform(world - centre);
}

int Creature::boundingBoxCollisions(int mask, bool accurate) {
  if (!population || !population->getLibrary()) return 0;
  if (mask == 0) mask = body->selfmask;
  LiveLibrary* library = population->getLibrary();
  int result = 0;
  body->updateBoundingBox();
  for (int g = 0; g < library->getGroupCount(); g++) {
    LiveGroup* group = library->getPopulation(g);
    for (int i = 0; i < group->getMemberCount(); i++) {
      Creature* other = group->creatureAt(i);
      if (other == this || !other->body) continue;
      other->body->updateBoundingBox();
      // The cheap box test comes first, so parts are compared only for creatures whose boxes
      // overlap.
      if (!body->boxOverlaps(*other->body)) continue;
      if (accurate && !body->partsTouch(*other->body)) continue;
      // Bits gather over all overlapping creatures: mask 6 against an othermask of 3 adds 2.
      result |= mask & other->body->othermask;
    }
  }
  return result;
}

Model* Creature::makeLiveModel() {
  LoggerToMemory silence;
  // Log messages are captured from the copy through close, so an invalid result shows up only as
  // null.
  silence.enable();
  Model* live = new Model(model, false, false, false);
  live->setDeclaredShapeType(Model::SHAPETYPE_UNKNOWN);
  body->updateBoundingBox();
  Pt3D reference = (body->boxHigh - body->boxLow) * 0.5;
  for (int i = 0; i < live->getPartCount() && i < body->getPartCount(); i++) {
    Part* part = live->getPart(i);
    MechPart* mech = body->getPart(i);
    part->setOrient(mech->orient);
    part->p = mech->pos - reference;
  }
  live->setJointsUseDelta(false);
  live->open();
  bool ok = live->close();
  silence.disable();
  if (ok) return live;
  delete live;
  return nullptr;
}

void Creature::getOutdatedNeuroClasses(ExtValue& out) {
  SString names;
  // A search in the joined names would take "N" as present once "Nu" was there, hence the separate
  // list.
  std::vector<SString> seen;  // whole names: "N" is not "Nu"
  for (int i = 0; i < model.getNeuroCount(); i++) {
    Neuro* neuro = model.getNeuro(i);
    NeuroImpl* impl = neuralNet ? NeuroNetImpl::getImpl(neuro) : nullptr;
    // One neuron without an implementation ends the whole query and leaves out untouched, as does
    // finding no outdated class.
    if (!impl) return;
    if (impl->isCurrent()) continue;
    const SString& name = neuro->getClassName();
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    names += name;
  }
  if (names.len()) out.setString(names);
}

int Creature::setNum(int32_t value) {
  if (value == num) return 0;
  num = value;
  if (population) raiseLastNum(value);
  return PSET_CHANGED;
}

ExtObject Creature::getPartObject(const Part& part) {
  auto* mech = static_cast<MechPart*>(part.userdata[bodyModelSlot()]);
  // A Part without a body record yields an empty object instead of a handle.
  return mech ? mech->wrap() : ExtObject();
}

ExtObject Creature::getJointObject(const Joint& joint) {
  auto* mech = static_cast<MechJoint*>(joint.userdata[bodyModelSlot()]);
  return mech ? mech->wrap() : ExtObject();
}

ExtObject Creature::wrapCreature(Creature* creature) {
  return creature->selfAnchor.get(creature, getStaticParam());
}

Creature* Creature::fromObject(const ExtValue& value, bool warn) {
  // Relies on the handle holding the same Creature pointer that wrapCreature put in.
  return static_cast<Creature*>(ScriptHandle::targetOf(value, "Creature", warn));
}
