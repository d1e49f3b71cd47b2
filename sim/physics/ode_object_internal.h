// sim/physics/ode_object_internal.h - ODEObject, a creature's body in ODE: rigid segments, their geometries and joints.
//
// Parts joined by plain joints fuse into one rigid segment (one ODE body);
// a joint driven by a muscle becomes an ODE hinge or slider between two
// segments, a solid hinge a hinge or universal joint, and with separate
// sticks every other joint a fixed joint. The segment map decides this once,
// at construction; nothing is rebuilt later.
//
// The ODE bodies are built in the Model's coordinates, which are the
// MechParts' at registration. After every step updateFromODE() places each
// MechPart by its segment's motion since construction.
//
// Geometry user data is a code: a Part index with PART_GEOMETRY set for a
// sphere, box or cylinder standing for a Part, or a Joint index for a stick.
// Solid hinges driven by a muscle are held rigid by temporary fixed joints
// until a muscle first acts (releaseFixedJoints).
#pragma once

#include "foundation/containers/slist.h"
#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include <cstdint>
#include <memory>
#include <vector>

class CreatMechObject;
class Joint;
class MechObject;
class Model;
class ODEObject;
class ODEWorld;
struct MechJoint;
struct MechPart;
struct dxBody;
struct dxGeom;
struct dxJoint;
struct dxJointGroup;

// The ODE user-data slots, claimed once per process by the first ODEWorld:
// a MechObject holds its ODEObject in odeMechSlot(), a model Joint its ODE joint in odeModelSlot().
int odeMechSlot();
int odeModelSlot();
// The ODE joint made for the model Joint, or null.
dxJoint* getOdeJoint(const Joint& joint);
// The ODEObject of a body, or null.
ODEObject* getODEObject(const MechObject& body);

// How a Model's parts fall into segments and what each joint becomes.
class ODESegmentMap {
 public:
  // What a joint becomes: none (fuses its parts), one of the markers, or the muscle Neuro driving it.
  using Kind = const void*;
  static const Kind FIXED;
  static const Kind SOLID_HINGE;
  static const Kind SOLID_HINGE_MUSCLE;

  ODESegmentMap(Model& model, bool separateSticks);

  int getSegmentCount() const { return segmentCount; }
  int partSegment(int part) const { return partSegments[part]; }
  void setPartSegment(int part, int segment) { partSegments[part] = segment; }
  int jointSegment(int joint) const { return jointSegments[joint]; }
  Kind jointKind(int joint) const { return jointKinds[joint]; }
  static bool isMarker(Kind kind) { return kind == FIXED || kind == SOLID_HINGE || kind == SOLID_HINGE_MUSCLE; }

 private:
  void assignKinds(Model& model);

  int segmentCount = 0;
  std::vector<int> partSegments;  // numbers from 1
  std::vector<Kind> jointKinds;
  std::vector<int> jointSegments;  // the second part's
};

// One ODE body: the parts of one segment.
struct ODESegment {
  int32_t number = 0;
  dxBody* body = nullptr;
  ODEObject* object = nullptr;
  Pt3D centre;  // centre of mass at construction, in Model coordinates
  PtrListTempl<dxGeom*> geoms;
  // The body's position and rotation at the last update of the parts.
  double seenPosition[3] = {};
  double seenRotation[12] = {};
};

class ODEObject {
 public:
  static constexpr intptr_t PART_GEOMETRY = 0x40000000;
  static constexpr double BALL_RADIUS = 0.2;  // a ball-and-stick part's sphere

  // Builds segments, geometries and joints for the body's Model.
  ODEObject(ODEWorld& world, CreatMechObject& body);
  ODEObject(const ODEObject&) = delete;
  ODEObject& operator=(const ODEObject&) = delete;
  // Calls no ODE: the segments destroyBuilt left (after an ODE error) go as members.
  ~ODEObject();

  // Ends the segments with their geometries and the joints, as far as they were built. ODE's
  // errors leave it by ODELibrary::Failure, so it runs under the world's guard, never in a destructor.
  void destroyBuilt();

  void updateFromODE();
  // Buoyancy, weight and stick drag of a body partly under the water level.
  void applyWaterForces();
  void move(const Pt3D& shift);
  void rotate(const Pt3D& centre, const Orient& rotation);
  void setCollisionMasks(int32_t selfmask, int32_t othermask);
  // Frozen: zero velocities and disabled bodies; released: enabled bodies.
  void setFrozen(bool frozen);
  void setSelfCollisions(bool detect) { selfCollisions = detect ? 1 : 0; }
  // Pairs of stick geometries of unrelated joints that touch each other.
  int countSelfCollisions();
  // Adds f × 100 × odestep at the part's position to the part's segment and wakes it.
  void applyForce(const MechPart& part, const Pt3D& f);
  // The part behind geom for a contact at position: a Part geometry's own
  // part; for a stick the joint's end strictly nearer to it, else the second.
  MechPart* partAt(dxGeom* geom, const Pt3D& position) const;
  // The model Part behind geom's code (a stick's first Part), as a MechPart.
  MechPart* firstPartOf(dxGeom* geom) const;
  ODESegment* segmentOf(const MechPart& part) const;
  // Fixed joints hold the muscle-driven solid hinges rigid until released.
  void fixSolidHinges();
  void releaseFixedJoints();
  void refix();
  // Sets the damping of every segment from the world's drag settings.
  void applyDamping();

  MechObject& getBody() const { return body; }
  const ODESegmentMap& getSegmentMap() const { return map; }
  int getSegmentCount() const { return segments.size(); }
  ODESegment* getSegment(int i) const { return segments[i].get(); }
  int getJointCount() const { return joints.size(); }
  dxJoint* getJoint(int i) const { return joints[i]; }
  bool hasFixedJoints() const { return fixedJoints != nullptr; }
  double getMassShare(int part) const { return massShares[part]; }

  uint8_t active = 1;  // 0 while frozen
  uint8_t selfCollisions = 0;

 private:
  struct Builder;

  // Clears the ODE joints kept in the Model's joints.
  void forgetModelJoints();
  ODESegment* segmentForNumber(int number) const;
  // True when no segment's body moved since the last update; remembers where they are now.
  bool segmentsUnmoved();
  // True when every part still holds what the last update wrote into it (scripts may write them).
  bool partsAsPlaced() const;

  ODEWorld& world;
  ODESegmentMap map;
  MechObject& body;
  Model& model;
  std::vector<double> massShares;  // the part's share of its segment's mass, per unit of Part mass
  std::vector<std::unique_ptr<ODESegment>> segments;  // in segment-number order
  std::vector<ODESegment*> segmentByNumber;  // null where a number has no segment
  PtrListTempl<dxJoint*> joints;
  dxJointGroup* fixedJoints = nullptr;
  // What the last update wrote into each part.
  struct PartPlacement {
    Pt3D pos, v;
    Orient orient;
  };
  std::vector<PartPlacement> placements;
  // The last update found the bodies where the one before left them and left every part with no
  // velocity: while the bodies and the parts stay put (asleep, frozen), an update would change nothing.
  bool partsAtRest = false;
};
