// sim/physics/mech_world.h - MechWorld, the physics world of one Simulator: bodies, surfaces, constants, dust and callbacks.
//
// Bodies are registered with add() and taken out with remove(); while
// registered they are not owned (the population owns them), but the world
// deletes those still registered when it is destroyed. Surfaces are owned by
// the world settings, which register them with addSurface() and take them out
// with removeSurface() before deleting them. With the Kinetrel engine a body
// with a non-zero collision mask is listed in the collision grid.
//
// Dust particles exist only while something shows them: the first dust user
// gets room for DUST_CAPACITY particles; without users none is kept or moved.
//
// The Kinetrel engine (mech_world_kinetrel.cpp) moves the bodies' own records
// with explicit forces, one evaluation per step: joint springs, pushes between
// the parts of different bodies, surface contact with anchored friction,
// gravity, buoyancy, then damped integration. Forces enter as velocity changes
// of force / mass per step.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/containers/slist.h"
#include "foundation/math/pt3d.h"
#include "sim/physics/collision_grid.h"
#include <cstdint>
#include <memory>

class MechObject;
class ODEWorld;
class Surface;
struct MechPart;

class MechWorld {
 public:
  enum Engine : int32_t { ENGINE_KINETREL = 0, ENGINE_ODE = 1 };

  // One dust particle; the array is read by displays and the POV-Ray export.
  struct Dust {
    double x, y, z;
    double vx, vy, vz;  // per step
    float alpha;        // opacity; the particle dies at 0 or below
    float size;
    int32_t serial;     // identifies the particle for displays
    int32_t age;        // steps lived
  };

  // How dust is thrown up and how it fades (fixed at construction).
  struct DustSettings {
    int32_t maxAge = 100;
    float velocityDecay = 0.95f;
    float randomVelocity = 0.05f;
    float emissionThreshold = 0.1f;
    float maxAlpha = 1.0f;
    float alphaChange = -0.01f;
    float alphaRandomness = 0.3f;
    float sizeBase = 0.2f;
    float sizeRandomness = 0.1f;
    float sizeGrowth = 0.02f;
    float slidingFactor = 50;
    float slidingVelocityFactor = 0.5f;
    float slidingProbability = 0.2f;
    float landingFactor = 4.0f;
    float landingVelocityFactor = 0.5f;
  };

  static constexpr int32_t DUST_CAPACITY = 10000;

  MechWorld();
  MechWorld(const MechWorld&) = delete;
  MechWorld& operator=(const MechWorld&) = delete;
  // Deletes the bodies still registered.
  ~MechWorld();

  // Registers the body (its world pointer set), lists a collidable Kinetrel
  // body in the grid, then calls the added callbacks with it. Returns it.
  MechObject* add(MechObject* body);
  // Unregisters the body, calls the removed callbacks with it, clears its world pointer.
  void remove(MechObject* body);
  // A new empty body, registered.
  MechObject* createObject();
  // Copies the registered bodies into list; returns their number.
  int getObjects(PtrListTempl<MechObject*>& list) const;
  int getObjectCount() const { return bodies.size(); }
  MechObject* getObject(int i) const { return bodies[i]; }

  // Tests point against the surfaces in order, each contact point becoming the
  // next surface's test point; true with the last contact when any reported one.
  bool testSurfaces(const Pt3D& point, const Pt3D& previous, Pt3D& contact);

  void addSurface(Surface* surface);
  void removeSurface(Surface* surface);
  // The registered surfaces, in registration order.
  int getSurfaceCount() const { return grid.getStaticObjects().size(); }
  Surface* getSurface(int i) const;

  // One physics step with the chosen engine (under Kinetrel the step callbacks, with 0, run
  // after the forces and before the integration), then the dust when there is a dust user.
  void step();
  // Forgets this step's contacts: the bodies-with-collisions list and every body's pairs.
  void clearCollisionLists();
  // The ODE glue, made with the world whatever the engine.
  ODEWorld& getODEWorld() { return *odeWorld; }

  // --- Kinetrel ---
  // Each joint pulls part2 towards its rest place and orientation relative to part1.
  void applyJointForces();
  // Part pushes and contact records between the bodies sharing a grid cell.
  void collideBodies();
  // The parts of a and b closer than their sizes' sum: with testOnly the
  // answer only; otherwise mask bits above 0xffff record the pairs in both
  // bodies and bits in 0xffff push the parts apart. True on any contact.
  static bool collideParts(MechObject& a, MechObject& b, uint32_t mask, bool testOnly);
  // collideParts with every mask bit for every two bodies of the grid whose
  // boxes overlap, without looking at the cells.
  void collideList();
  // Surface contact and friction, gravity and buoyancy.
  void applySurfaceForces();
  // Velocities and positions from the forces, for every body not frozen.
  void integrate();
  // Distance along direction to the nearest surface hit within range (hit
  // written when not null), -1 for none; a miss of the first surface ends the search.
  double rayIntersect(const Pt3D& point, const Pt3D& direction, Pt3D* hit, double range);

  // collidedBodies in a uniformly random order from the shared generator.
  void shuffleCollidedBodies();

  void dustAddUser();
  void dustRemoveUser();  // the last user leaving drops the particles
  void clearDust() { dustCount = 0; }
  // A new particle; false when nobody shows dust or the store is full.
  bool addDust(const Pt3D& position, const Pt3D& velocity, float alpha, float size);
  int getDustCount() const { return dustCount; }
  int getDustUsers() const { return dustUsers; }
  const Dust* getDust() const { return dust.get(); }
  const DustSettings& getDustSettings() const { return dustSettings; }

  double gravity = 1.0;
  double damping = 0.99;       // Kinetrel velocity factor per step
  int32_t stepCounter = -1;    // incremented at the start of every step
  CollisionGrid grid;
  double waterLevel = -999;
  int32_t engine = ENGINE_KINETREL;
  uint8_t running = 0;         // set while the simulation runs; read by displays
  // Bodies that recorded contacts in this step (MechObject::addCollisionPair);
  // the physics step empties it before its contacts. Read it only within the
  // population step: a body killed there stays listed, and is deleted at its end.
  PtrListTempl<MechObject*> collidedBodies;
  CallbackList stepCallbacks;     // fired with 0
  CallbackList addedCallbacks;    // fired with the body
  CallbackList removedCallbacks;  // fired with the body

 private:
  void stepKinetrel();
  void updateDust();
  void stepODE();
  // A particle thrown up by part p, landing or sliding.
  void emitLandingDust(const MechPart& p);
  void emitSlidingDust(const MechPart& p, double displacement);
  // A particle from a point with a base velocity, both randomised, its alpha following strength.
  void throwDust(const Pt3D& from, Pt3D v, float strength);

  DustSettings dustSettings;
  std::unique_ptr<Dust[]> dust;
  int32_t dustCount = 0;
  int32_t dustCapacity = 0;
  int32_t dustSerial = 0;
  int32_t dustUsers = 0;
  PtrListTempl<MechObject*> bodies;
  std::unique_ptr<ODEWorld> odeWorld;
};
