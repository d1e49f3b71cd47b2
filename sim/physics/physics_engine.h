// sim/physics/physics_engine.h - PhysicsEngine, what a MechWorld and its bodies ask of the engine that moves them.
//
// A MechWorld runs one engine at a time (World.simtype picks it through the
// PhysicsEngineFactory). A body registered in the world belongs to the running
// engine: addBody when it is registered or the world switches to this engine,
// removeBody when it leaves or the world switches away; an engine keeps no
// state of a body between the two. The body's own records (parts, joints,
// masks, flags) are written first, then the engine is told of the change.
//
// The bodies' records are the state both engines move; what a step does with
// them, how contacts are found and what rays hit is each engine's own. An
// engine, once made, lives as long as its world: its settings and its static
// geometry stay while another engine runs.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "neuro/neuro_body.h"
#include <cstdint>

class Joint;
class MechObject;
class Neuro;
class Param;
class World;
struct MechPart;

class PhysicsEngine {
 public:
  virtual ~PhysicsEngine() = default;

  // --- Bodies ---
  virtual void addBody(MechObject& body) = 0;
  virtual void removeBody(MechObject& body) = 0;
  // The body's collision masks changed; wasCollidable tells whether either was non-zero before.
  virtual void collisionMasksChanged(MechObject& body, bool wasCollidable) = 0;
  virtual void frozenChanged(MechObject& body) = 0;
  virtual void selfCollisionsChanged(MechObject& body) = 0;
  // Colliding pairs of the body's own parts; -1 when the engine does not detect them.
  virtual int countSelfCollisions(MechObject& body) = 0;
  // The body's parts were shifted, or turned about centre, by hand.
  virtual void bodyMoved(MechObject& body, const Pt3D& shift) = 0;
  virtual void bodyRotated(MechObject& body, const Pt3D& centre, const Orient& rotation) = 0;
  // A push f on one part of a registered body.
  virtual void applyForce(MechPart& part, const Pt3D& f) = 0;

  // --- Step ---
  // One step of every body; the world's step callbacks are called once within it.
  virtual void step() = 0;

  // --- Queries ---
  // Distance from point along direction to the nearest obstacle within range,
  // -1 for none; ignored's own geometry does not count where the engine has any.
  virtual double castRay(const Pt3D& point, const Pt3D& direction, const MechObject* ignored, double range) = 0;
  // How deep a touching part presses in (0 where the engine does not tell), -1 when it does not touch.
  virtual double getPartContact(const MechPart& part) const = 0;
  // The radius the engine gives a ball-and-stick part (0: a point).
  virtual double getPartRadius() const = 0;
  // False when muscles cost the creatures no energy in this engine.
  virtual bool spendsMuscleEnergy() const = 0;

  // --- Joint motors ---
  // True when muscles drive motors of the engine's joints; false when they set the joints' rest rotation and offset.
  virtual bool usesJointMotors() const = 0;
  virtual NeuroBody::OdeMuscleSettings getMuscleSettings() const = 0;
  // Lets the body's muscle-driven solid hinges move.
  virtual void releaseFixedJoints(MechObject& body) = 0;
  // Whether the model Joint has a motor and, with owner set, one made for that muscle.
  virtual bool hasJointMotor(const Joint& joint, const Neuro* owner) const = 0;
  // The motor's angle (axis 0 or 1) or slider position; 0 without a motor.
  virtual double getJointMotorPosition(const Joint& joint, int axis) const = 0;
  // Drives the motor's axis towards velocity with at most maxForce and wakes what it joins.
  virtual void driveJointMotor(const Joint& joint, int axis, double maxForce, double velocity) = 0;

  // --- Static geometry and settings ---
  // Follows the world settings: gravity, ground, boundaries.
  virtual void rebuildStatic(World& settings) = 0;
  // The engine's settings as a script object, or null.
  virtual Param* getSettings() { return nullptr; }
};
