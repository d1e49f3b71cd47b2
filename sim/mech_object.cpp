// sim/mech_object.cpp - MechObject: parts, bounding box, moves and collision masks.
#include "sim/mech_object.h"

#include "sim/mech_world.h"

// Owns its parts and keeps a cached box around them. Adding or removing a part clears BOX_VALID,
// and updateBoundingBox() rebuilds the box only while that flag is clear. Moves shift the box
// along with the parts, and mask changes put the body into the world's grid or take it out.
MechObject::~MechObject() {
  for (MechPart* part : parts) delete part;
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

// The part is taken out of the list but not deleted, so the destructor will no longer free it. A
// part that is not listed changes nothing.
void MechObject::removePart(MechPart* part) {
  int index = parts.find(part);
  if (index < 0) return;
  parts.remove(index);
  objectFlags &= static_cast<uint8_t>(~BOX_VALID);
}

void MechObject::updateBoundingBox() {
  if (objectFlags & BOX_VALID) return;
  // BOX_VALID stays clear for an empty body, so this unit box is set again on each call.
  if (parts.size() == 0) {
    boxLow = Pt3D(0, 0, 0);
    boxHigh = Pt3D(1, 1, 1);
    boxLowest = 0;
    return;
  }
  const MechPart* first = parts[0];
  boxLow = first->pos - Pt3D(first->s);
  boxHigh = first->pos + Pt3D(first->s);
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
  for (MechPart* part : parts) part->pos += d;
  if (objectFlags & BOX_VALID) {
    boxLow += d;
    boxHigh += d;
    boxLowest += d.z;
  }
  changeCounter++;
}

void MechObject::setCollisionMasks(int32_t newSelfMask, int32_t newOtherMask) {
  if (newSelfMask == selfmask && newOtherMask == othermask) return;
  // Must be read before the masks change; only a flip of collidability touches the grid.
  bool wasCollidable = isCollidable();
  selfmask = newSelfMask;
  othermask = newOtherMask;
  if (!world || world->engine != MechWorld::ENGINE_KINETREL || wasCollidable == isCollidable()) return;
  if (isCollidable())
    world->grid.add(this);
  else
    world->grid.remove(this);
}
