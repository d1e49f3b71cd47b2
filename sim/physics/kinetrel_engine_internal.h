// sim/physics/kinetrel_engine_internal.h - KinetrelEngine, the built-in engine: explicit forces on point-mass parts.
//
// It moves the bodies' own records with explicit forces, one evaluation per
// step: joint springs, pushes between the parts of different bodies, surface
// contact with anchored friction, gravity, buoyancy, then damped integration
// (the world's step callbacks run after the forces and before the
// integration). Forces enter as velocity changes of force / mass per step.
// A registered body with a non-zero collision mask is listed in the world's
// collision grid. Muscles set the joints' rest rotation and offset; there are
// no motors and no self-collisions.
#pragma once

#include "sim/physics/physics_engine.h"
#include <cstdint>

class MechWorld;

class KinetrelEngine : public PhysicsEngine {
 public:
  explicit KinetrelEngine(MechWorld& world) : world(world) {}

  void addBody(MechObject& body) override;
  void removeBody(MechObject& body) override;
  void collisionMasksChanged(MechObject& body, bool wasCollidable) override;
  void frozenChanged(MechObject&) override {}
  void selfCollisionsChanged(MechObject&) override {}
  int countSelfCollisions(MechObject&) override { return -1; }
  void bodyMoved(MechObject&, const Pt3D&) override {}
  void bodyRotated(MechObject&, const Pt3D&, const Orient&) override {}
  // The velocity changes by f / m at once.
  void applyForce(MechPart& part, const Pt3D& f) override;
  void step() override;
  // The world's surfaces (MechWorld::rayIntersect); bodies are not hit.
  double castRay(const Pt3D& point, const Pt3D& direction, const MechObject* ignored, double range) override;
  // The distance from the part to its friction anchor.
  double getPartContact(const MechPart& part) const override;
  double getPartRadius() const override { return 0; }
  bool spendsMuscleEnergy() const override { return true; }
  bool usesJointMotors() const override { return false; }
  NeuroBody::OdeMuscleSettings getMuscleSettings() const override { return {}; }
  void releaseFixedJoints(MechObject&) override {}
  bool hasJointMotor(const Joint&, const Neuro*) const override { return false; }
  double getJointMotorPosition(const Joint&, int) const override { return 0; }
  void driveJointMotor(const Joint&, int, double, double) override {}
  void rebuildStatic(World&) override {}

  // The parts of the step, in order.
  // Each joint pulls part2 towards its rest place and orientation relative to part1.
  void applyJointForces();
  // Part pushes and contact records between the bodies sharing a grid cell.
  void collideBodies();
  // Surface contact and friction, gravity and buoyancy.
  void applySurfaceForces();
  // Velocities and positions from the forces, for every body not frozen.
  void integrate();

  // The parts of a and b closer than their sizes' sum: mask bits above 0xffff
  // record the pairs in both bodies and bits in 0xffff push the parts apart. True on any contact.
  static bool collideParts(MechObject& a, MechObject& b, uint32_t mask);
  // collideParts with every mask bit for every two bodies of the grid whose
  // boxes overlap, without looking at the cells.
  void collideList();

  double damping = 0.99;  // velocity factor per step

 private:
  // A particle thrown up by part p, landing or sliding.
  void emitLandingDust(const MechPart& p);
  void emitSlidingDust(const MechPart& p, double displacement);
  // A particle from a point with a base velocity, both randomised, its alpha following strength.
  void throwDust(const Pt3D& from, Pt3D v, float strength);

  MechWorld& world;
};
