// sim/physics/mech_object.h - MechObject, a body of the physics world: parts, joints, collision masks, a bounding box.
//
// A body is registered in a MechWorld while it takes part in the simulation;
// the world's engine learns of every change made to it here (masks, frozen,
// self-collisions, moves). The bounding box covers every part's position ± its size and is
// recomputed on demand after parts are added, removed or rotated.
#pragma once

#include "foundation/containers/slist.h"
#include "sim/physics/mech_joint.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/qm_object.h"
#include <cstdint>

class Creature;
class MechWorld;

class MechObject : public QMObject {
 public:
  // Bits of bodyFlags.
  enum BodyFlags : int32_t {
    GRAVITY = 0x01,           // gravity acts on the body
    FROZEN = 0x02,            // physics disabled: the body is not moved
    SURFACE_CONTACT = 0x04,   // the parts are tested against the world's surfaces
    RESERVED_A = 0x08,        // set initially, read by no rule
    RESERVED_B = 0x10,
    KILLED = 0x100,           // the creature was killed; collision reports skip it
    OUTSIDE_ODE_SPACE = 0x200,
  };
  static constexpr int32_t INITIAL_FLAGS = GRAVITY | SURFACE_CONTACT | RESERVED_A | RESERVED_B;
  static constexpr int32_t ALL_COLLISIONS = 0xffff;

  static constexpr int USER_SLOTS = 5;

  MechObject() = default;
  // Deletes the parts and joints.
  ~MechObject() override;

  // A new part owned by this body: defaults, or the given position and orientation.
  MechPart* addPart();
  MechPart* addPart(const Pt3D& position, const Orient& orientation = Orient::identity);
  // Takes over an existing part.
  MechPart* addPart(MechPart* part);
  // Takes the part out of the list without deleting it.
  void removePart(MechPart* part);
  int getPartCount() const { return parts.size(); }
  MechPart* getPart(int i) const { return parts[i]; }

  // A new joint owned by this body: defaults, or between p1 and p2 with
  // delta = p2 - p1, no rotation and stiffness 1.
  MechJoint* addJoint();
  MechJoint* addJoint(MechPart* p1, MechPart* p2);
  // Takes over an existing joint.
  MechJoint* addJoint(MechJoint* joint);
  // Takes the joint out of the list without deleting it.
  void removeJoint(MechJoint* joint);
  int getJointCount() const { return joints.size(); }
  MechJoint* getJoint(int i) const { return joints[i]; }

  // Without parts: (0,0,0)-(1,1,1), recomputed at every request.
  void updateBoundingBox() override;
  // The two bounding boxes overlap strictly on all three axes (as last computed).
  bool boxOverlaps(const MechObject& other) const {
    return other.boxHigh.x > boxLow.x && boxHigh.x > other.boxLow.x && other.boxHigh.y > boxLow.y &&
           boxHigh.y > other.boxLow.y && other.boxHigh.z > boxLow.z && boxHigh.z > other.boxLow.z;
  }
  // Shifts every part (and a valid bounding box) by d.
  void move(const Pt3D& d);
  // Rotates every part (orientation, velocity, position about centre) and
  // every joint's world orientation; angular velocities stay.
  void rotate(const Pt3D& centre, const Orient& rotation);
  // The rotation Orient::rotate makes of the identity by angles.
  void rotate(const Pt3D& centre, const Pt3D& angles);
  void setFrozen(bool frozen);
  bool isFrozen() const { return (bodyFlags & FROZEN) != 0; }
  void setSelfCollisions(bool detect);
  // Colliding pairs of the body's own parts, as the world's engine counts them;
  // an engine that does not detect them (and a body of no world) warns and answers 0.
  int checkSelfCollisions();
  // Some collidable part of this body and one of other are closer than their sizes' sum.
  bool partsTouch(const MechObject& other) const;

  // Records the contact (a, b), a being this body's part; the body's first
  // pair of a step lists it in its world's collidedBodies.
  void addCollisionPair(MechPart* a, MechPart* b);
  bool hasCollisionPair(const MechPart* a, const MechPart* b) const;
  int getCollisionPairCount() const { return partPairs.size() / 2; }
  MechPart* getCollisionPair(int i, int which) const { return partPairs[2 * i + which]; }
  // The other bodies this body touched in the current step.
  const PtrListTempl<MechObject*>& getCollidedBodies() const { return collidedBodies; }
  void addCollidedBody(MechObject* other) { collidedBodies.push(other); }
  // Forgets this step's contacts: the pairs, the collided bodies, the listing flag.
  void clearCollisions();
  // Puts the pairs (each kept together) in a uniformly random order from the shared generator.
  void shuffleCollisionPairs();
  // Start of a step: forces and torques zeroed, this step's contacts
  // forgotten, the bounding box and the grid placement brought up to date.
  void beginStep();
  // The joint count plus 878082202, plus the six 32-bit words of every part's
  // position (wrapping); the same bodies in the same state give the same sum.
  uint32_t getStateChecksum() const;
  // Nothing when both equal the current masks; otherwise the engine of a registered body follows.
  void setCollisionMasks(int32_t newSelfMask, int32_t newOtherMask);
  bool isCollidable() const { return selfmask != 0 || othermask != 0; }

  int32_t bodyFlags = INITIAL_FLAGS;
  int32_t changeCounter = 0;  // incremented whenever the body moves
  int32_t holders = 0;  // manipulators holding one of its parts
  int32_t selfmask = ALL_COLLISIONS;
  int32_t othermask = ALL_COLLISIONS;
  uint8_t inCollisionList = 0;  // listed in the world's collidedBodies this step
  uint8_t selfCollisions = 0;  // detected only by an engine that can
  MechWorld* world = nullptr;  // the world the body is registered in
  Creature* creature = nullptr;  // the creature whose body this is, if any
  void* userData[USER_SLOTS] = {};

 private:
  PtrListTempl<MechPart*> parts;
  PtrListTempl<MechJoint*> joints;
  PtrListTempl<MechPart*> partPairs;  // taken two at a time: (own part, other part)
  PtrListTempl<MechObject*> collidedBodies;
};
