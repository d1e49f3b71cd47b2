// sim/physics/mech_part.h - MechPart, one point mass of a body's mechanics: the state both engines move.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "foundation/value/script_handle.h"
#include <cstdint>

class MechObject;
class Param;
class Part;

struct MechPart {
  // Bits of flags.
  enum Flags : int32_t {
    CREATURE_COLLISIONS_A = 0x08,  // either bit: tested against other bodies' parts
    CREATURE_COLLISIONS_B = 0x10,
    SLIDING = 0x20,  // set while the part slides on a surface
  };
  static constexpr int32_t INITIAL_FLAGS = 29;  // both collision bits and two that no rule reads
  static constexpr int USER_SLOTS = 5;  // slot 0 serves when 1..4 are taken

  MechPart() = default;
  MechPart(const Pt3D& position, const Orient& orientation) : orient(orientation), pos(position) {}
  MechPart(const MechPart&) = delete;
  MechPart& operator=(const MechPart&) = delete;

  // Copies position, orientation, mass, shape, scale, size, volume and
  // friction from the model Part and links the two through the user slots.
  void setFromPart(Part& part);
  // The model Part in the mechanical-side slot, or null.
  Part* getPart() const;
  // force += f; torque += t plus the moment of f about the part's position.
  void addForceAtPoint(const Pt3D& point, const Pt3D& f, const Pt3D& t);
  // The world's engine applies the push; without a world, applyImpulse.
  void applyForce(const Pt3D& f);
  // The velocity changes by f / m at once (nothing for a zero mass).
  void applyImpulse(const Pt3D& f) {
    if (m != 0) v += f * (1.0 / m);
  }
  // Tested against other bodies' parts.
  bool collides() const { return (flags & (CREATURE_COLLISIONS_A | CREATURE_COLLISIONS_B)) != 0; }
  // A contact with other's part: the pair in both bodies (once), and each
  // body among the other's collided bodies (once).
  void recordContact(MechPart* other);

  // The class description "MechPart" without a target, made on first use.
  static Param& getStaticParam();
  // The script value of this record (expires with it).
  ExtObject wrap() { return scriptAnchor.get(this, getStaticParam); }
  static MechPart* fromObject(const ExtValue& value, bool warn = true);

  int32_t flags = INITIAL_FLAGS;
  double m = 1;    // mass
  double s = 1;    // collision radius and bounding-box half-extent
  double vol = 1;  // volume, for buoyancy
  double fr = 1;   // friction coefficient
  MechObject* owner = nullptr;
  Orient orient = Orient::identity;
  Pt3D pos;
  void* userData[USER_SLOTS] = {};
  uint8_t contact = 0;         // bit 0 touching a surface now, bit 1 in the previous step
  int32_t lastContactStep = -1;
  Pt3D anchor;                 // friction anchor on the surface
  Pt3D force;                  // accumulated in the current step
  Pt3D torque;                 // accumulated in the current step, in Orient::rotate's angle convention
  Pt3D v;                      // velocity, distance per step
  Pt3D angularVelocity;        // radians per step, in Orient::rotate's angle convention
  int32_t shape = 0;           // the Part's shape
  Pt3D scale{1, 1, 1};

 private:
  ScriptAnchor scriptAnchor;
};
