// sim/physics/mech_joint.h - MechJoint, the spring of a body's mechanics that holds part2 at a rest offset from part1.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "foundation/value/script_handle.h"

class Joint;
class Param;
struct MechPart;

struct MechJoint {
  static constexpr int USER_SLOTS = 5;

  MechJoint() = default;
  MechJoint(const MechJoint&) = delete;
  MechJoint& operator=(const MechJoint&) = delete;

  // Copies the model Joint (parts through their model-side slots, which gain
  // one unit of mass each) and links the two records through the user slots.
  void setFromJoint(Joint& joint);
  // Stores the angles and rebuilds the rotation matrix from them.
  void setRotation(const Pt3D& angles);
  // The model Joint in the mechanical-side slot, or null.
  Joint* getJoint() const;
  // Lets the ODE body's muscle-driven solid hinges move (muscles call it before they act).
  void releaseOdeFixedJoints();

  // The class description "MechJoint" without a target, made on first use.
  static Param& getStaticParam();
  // The script value of this record (expires with it).
  ExtObject wrap() { return scriptAnchor.get(this, getStaticParam); }
  static MechJoint* fromObject(const ExtValue& value, bool warn = true);

  MechPart* part1 = nullptr;
  MechPart* part2 = nullptr;
  Pt3D delta;     // rest offset of part2 from part1 in the joint's world orientation
  Pt3D rotation;  // rest rotation angles
  Orient rotationMatrix = Orient::identity;
  Orient worldOrient = Orient::identity;  // part1's orientation composed with the rotation matrix
  double stif = 0;
  double rotstif = 0;  // kept and shown; the engines do not use it
  const Pt3D* referenceAxis = nullptr;  // one of part2's live axes
  void* userData[USER_SLOTS] = {};
  Pt3D positionError;
  Pt3D axisErrors[3];
  Pt3D load;  // x twist, z bend

 private:
  ScriptAnchor scriptAnchor;
};
