// sim/physics/mech_object.cpp - MechObject: parts, bounding box, moves and collision masks.
#include "sim/physics/mech_object.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine.h"
#include <cstring>
#include <utility>

// Holds the parts and joints of one body, moves the body as a whole, caches its bounding box and
// collects its contacts during a step. Parts and joints still listed are deleted here, while one
// taken out by a remove method passes to the caller. Edits to parts only mark the box as stale,
// and updateBoundingBox rebuilds it when asked. beginStep empties the contact lists, which
// MechPart::recordContact then fills for both bodies. A body in no world works the same way,
// except that no engine hears of its changes.
MechObject::~MechObject() {
  for (MechJoint* joint : joints) delete joint;
  for (MechPart* part : parts) delete part;
}

MechJoint* MechObject::addJoint() { return addJoint(new MechJoint()); }

// Both parts must exist, since their positions are read at once. Unlike MechJoint::setFromJoint,
// this adds no mass to the parts and leaves referenceAxis null.
MechJoint* MechObject::addJoint(MechPart* p1, MechPart* p2) {
  MechJoint* joint = new MechJoint();
  joint->part1 = p1;
  joint->part2 = p2;
  joint->delta = p2->pos - p1->pos;
  joint->stif = joint->rotstif = 1;
  return addJoint(joint);
}

MechJoint* MechObject::addJoint(MechJoint* joint) {
  joints.push(joint);
  return joint;
}

void MechObject::removeJoint(MechJoint* joint) {
  int index = joints.find(joint);
  if (index >= 0) joints.remove(index);
}

void MechObject::rotate(const Pt3D& centre, const Orient& rotation) {
  for (MechPart* part : parts) {
    Orient turned;
    rotation.transformOrient(turned, part->orient);
    // Removes the rounding error that would otherwise build up over many small rotations.
    turned.orthonormalize();
    part->orient = turned;
    part->v = rotation.transform(part->v);
    // Turns the offset from the centre: with centre (1,0,0) and a quarter turn taking x to y, a
    // part at (3,0,0) goes to (1,2,0).
    part->pos = centre + rotation.transform(part->pos - centre);
  }
  // The rest offsets are measured in these orientations, so leaving them unturned would make the
  // springs pull the parts back.
  for (MechJoint* joint : joints) {
    Orient turned;
    rotation.transformOrient(turned, joint->worldOrient);
    turned.orthonormalize();
    joint->worldOrient = turned;
  }
  objectFlags &= static_cast<uint8_t>(~BOX_VALID);
  changeCounter++;
  if (world) world->getEngine().bodyRotated(*this, centre, rotation);
}

void MechObject::rotate(const Pt3D& centre, const Pt3D& angles) {
  Orient rotation = Orient::identity;
  rotation.rotate(angles);
  rotate(centre, rotation);
}

void MechObject::setFrozen(bool frozen) {
  if (frozen == isFrozen()) return;
  if (frozen)
    bodyFlags |= FROZEN;
  else
    bodyFlags &= ~FROZEN;
  if (world) world->getEngine().frozenChanged(*this);
}

void MechObject::setSelfCollisions(bool detect) {
  selfCollisions = detect ? 1 : 0;
  if (world) world->getEngine().selfCollisionsChanged(*this);
}

int MechObject::checkSelfCollisions() {
  // A body of no world moves as under the built-in engine.
  int count = world ? world->getEngine().countSelfCollisions(*this) : -1;
  // A negative count means the engine cannot detect self-collisions, so a real count of 0 returns
  // here without the warning.
  if (count >= 0) return count;
  logPrintf("MechObject", "checkSelfCollisions", LOG_WARN, "Self collisions not implemented in Kinetrel engine");
  return 0;
}

bool MechObject::partsTouch(const MechObject& other) const {
  for (const MechPart* a : parts) {
    if (!a->collides()) continue;
    for (const MechPart* b : other.parts) {
      if (!b->collides()) continue;
      double c = a->s + b->s;
      Pt3D d = a->pos - b->pos;
      // Compares squares to avoid a root, and exact touching counts: sizes 1 and 2 at distance 3
      // give 9 >= 9.
      if (c * c >= d * d) return true;
    }
  }
  return false;
}

MechPart* MechObject::addPart() { return addPart(new MechPart()); }

MechPart* MechObject::addPart(const Pt3D& position, const Orient& orientation) {
  return addPart(new MechPart(position, orientation));
}

MechPart* MechObject::addPart(MechPart* part) {
  part->owner = this;
  parts.push(part);
  objectFlags &= static_cast<uint8_t>(~BOX_VALID);
  return part;
}

// A part that is not listed is ignored. Joints pointing at the removed part keep their pointers,
// so the caller must deal with them before deleting it.
void MechObject::removePart(MechPart* part) {
  int index = parts.find(part);
  if (index < 0) return;
  parts.remove(index);
  objectFlags &= static_cast<uint8_t>(~BOX_VALID);
}

void MechObject::updateBoundingBox() {
  if (objectFlags & BOX_VALID) return;
  if (parts.size() == 0) {
    boxLow = Pt3D(0, 0, 0);
    boxHigh = Pt3D(1, 1, 1);
    boxLowest = 0;
    return;
  }
  const MechPart* first = parts[0];
  boxLow = first->pos - Pt3D(first->s);
  boxHigh = first->pos + Pt3D(first->s);
  // Follows the lowest part centre, not its lower edge: a single part at z = 2 with s = 0.5 gives
  // boxLow.z = 1.5 but boxLowest = 2.
  boxLowest = first->pos.z;
  for (int i = 1; i < parts.size(); i++) {
    const MechPart* p = parts[i];
    boxLow.getMin(p->pos - Pt3D(p->s));
    boxHigh.getMax(p->pos + Pt3D(p->s));
    if (p->pos.z < boxLowest) boxLowest = p->pos.z;
  }
  objectFlags |= BOX_VALID;
}

void MechObject::move(const Pt3D& d) {
  if (world) world->getEngine().bodyMoved(*this, d);
  for (MechPart* part : parts) part->pos += d;
  // A shift keeps the box's shape, so a valid box moves along without a rebuild; a stale one is
  // left for updateBoundingBox.
  if (objectFlags & BOX_VALID) {
    boxLow += d;
    boxHigh += d;
    boxLowest += d.z;
  }
  changeCounter++;
}

void MechObject::setCollisionMasks(int32_t newSelfMask, int32_t newOtherMask) {
  if (newSelfMask == selfmask && newOtherMask == othermask) return;
  // Taken before the masks change, so that the engine can tell a body that has just become
  // collidable, or stopped being so, from one with merely different masks.
  bool wasCollidable = isCollidable();
  selfmask = newSelfMask;
  othermask = newOtherMask;
  if (world) world->getEngine().collisionMasksChanged(*this, wasCollidable);
}

void MechObject::addCollisionPair(MechPart* a, MechPart* b) {
  partPairs.push(a);
  partPairs.push(b);
  // The flag keeps a body with several pairs from being listed in the world more than once, until
  // clearCollisions resets it.
  if (inCollisionList || !world) return;
  world->collidedBodies.push(this);
  inCollisionList = 1;
}

bool MechObject::hasCollisionPair(const MechPart* a, const MechPart* b) const {
  // The order matters: (a, b) does not match a stored (b, a), as the body's own part comes first.
  for (int i = 0; i + 1 < partPairs.size(); i += 2)
    if (partPairs[i] == a && partPairs[i + 1] == b) return true;
  return false;
}

void MechObject::shuffleCollisionPairs() {
  RandomGenerator& random = getRandomGenerator();
  // Walks from the last pair down, swapping each with one at or below it; nextUnit must stay below
  // 1 to keep j within 0..i. With 3 pairs, i = 2 and a draw of 0.5 give j = 1, which exchanges
  // entries 4 and 5 with 2 and 3. With fewer than two pairs no random number is drawn.
  for (int i = partPairs.size() / 2 - 1; i > 0; i--) {
    int j = static_cast<int>(random.nextUnit() * (i + 1));
    std::swap(partPairs[2 * i], partPairs[2 * j]);
    std::swap(partPairs[2 * i + 1], partPairs[2 * j + 1]);
  }
}

void MechObject::clearCollisions() {
  inCollisionList = 0;
  partPairs.clear();
  collidedBodies.clear();
}

void MechObject::beginStep() {
  for (MechPart* part : parts) {
    part->force = Pt3D(0, 0, 0);
    part->torque = Pt3D(0, 0, 0);
  }
  clearCollisions();
  // Comes before the grid update so that the body is placed with its current box.
  updateBoundingBox();
  if (grid) grid->update(this);
}

uint32_t MechObject::getStateChecksum() const {
  uint32_t sum = static_cast<uint32_t>(joints.size()) + 878082202u;
  for (const MechPart* part : parts)
    for (double coordinate : {part->pos.x, part->pos.y, part->pos.z}) {
      uint64_t bits;
      memcpy(&bits, &coordinate, sizeof bits);
      // Adds the low and high halves of the raw bits: 1.0 adds 0 and 0x3ff00000. As these are
      // plain sums, the order of the parts does not affect the result, but 0.0 and -0.0 differ.
      sum += static_cast<uint32_t>(bits);
      sum += static_cast<uint32_t>(bits >> 32);
    }
  return sum;
}
