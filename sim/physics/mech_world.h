// sim/physics/mech_world.h - MechWorld, the physics world of one Simulator: bodies, surfaces, constants, dust and callbacks.
//
// Bodies are registered with add() and taken out with remove(); while
// registered they are not owned (the population owns them), but the world
// deletes those still registered when it is destroyed. Surfaces are owned by
// the world settings, which register them with addSurface() and take them out
// with removeSurface() before deleting them.
//
// One physics engine moves the bodies (physics_engine.h); setEngine() picks it
// by its number (World.simtype) and hands the registered bodies over. Engines
// are made by the PhysicsEngineFactory on first use and kept while the world
// lives, so their settings survive a switch.
//
// Dust particles exist only while something shows them: the first dust user
// gets room for DUST_CAPACITY particles; without users none is kept or moved.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/containers/slist.h"
#include "foundation/math/pt3d.h"
#include "sim/physics/collision_grid.h"
#include <cstdint>
#include <memory>
#include <vector>

class MechObject;
class Param;
class PhysicsEngine;
class Surface;
class World;

class MechWorld {
 public:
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

  // Runs the default engine.
  MechWorld();
  MechWorld(const MechWorld&) = delete;
  MechWorld& operator=(const MechWorld&) = delete;
  // Deletes the bodies still registered.
  ~MechWorld();

  // Registers the body (its world pointer set), hands it to the engine, then
  // calls the added callbacks with it. Returns it.
  MechObject* add(MechObject* body);
  // Unregisters the body, takes it from the engine, calls the removed callbacks with it, clears its world pointer.
  void remove(MechObject* body);
  // A new empty body, registered.
  MechObject* createObject();
  // Copies the registered bodies into list; returns their number.
  int getObjects(PtrListTempl<MechObject*>& list) const;
  int getObjectCount() const { return bodies.size(); }
  MechObject* getObject(int i) const { return bodies[i]; }
  const PtrListTempl<MechObject*>& getBodies() const { return bodies; }

  // Tests point against the surfaces in order, each contact point becoming the
  // next surface's test point; true with the last contact when any reported one.
  bool testSurfaces(const Pt3D& point, const Pt3D& previous, Pt3D& contact);

  void addSurface(Surface* surface);
  void removeSurface(Surface* surface);
  // The registered surfaces, in registration order.
  int getSurfaceCount() const { return grid.getStaticObjects().size(); }
  Surface* getSurface(int i) const;

  // Distance along direction to the nearest surface hit within range (hit
  // written when not null), -1 for none; a miss of the first surface ends the search.
  double rayIntersect(const Pt3D& point, const Pt3D& direction, Pt3D* hit, double range);

  // One physics step of the running engine (the step callbacks, with 0, run
  // once within it), then the dust when there is a dust user.
  void step();
  // Forgets this step's contacts: the bodies-with-collisions list and every body's pairs.
  void clearCollisionLists();

  // The running engine.
  PhysicsEngine& getEngine() { return *engine; }
  int32_t getEngineNumber() const { return engineNumber; }
  // The engine of that number, made on first use; null when no engine has the number.
  PhysicsEngine* getEngine(int32_t number);
  // Runs the engine of that number: every registered body leaves the running
  // engine and joins the new one, in registration order, its records kept.
  // False (logged) when no engine has the number; nothing changes then.
  bool setEngine(int32_t number);
  // Every engine made so far follows the world settings: the gravity setter
  // rebuilds them whatever engine runs (ODE.rayIntersection answers from the
  // ODE terrain under Kinetrel too).
  void rebuildEveryStatic(World& settings);
  // The script objects of every engine's settings ("ODE"), in engine order; makes the engines not made yet.
  std::vector<Param*> getEngineSettings();

  // collidedBodies in a uniformly random order from the shared generator.
  void shuffleCollidedBodies();

  void dustAddUser();
  void dustRemoveUser();  // the last user leaving drops the particles
  void clearDust() { dustCount = 0; }
  // A new particle; false when nobody shows dust or the store is full.
  bool addDust(const Pt3D& position, const Pt3D& velocity, float alpha, float size);
  int getDustCount() const { return dustCount; }
  bool isDustFull() const { return dustCount >= dustCapacity; }
  int getDustUsers() const { return dustUsers; }
  const Dust* getDust() const { return dust.get(); }
  const DustSettings& getDustSettings() const { return dustSettings; }

  double gravity = 1.0;
  int32_t stepCounter = -1;    // incremented at the start of every step
  CollisionGrid grid;          // the surfaces, and the bodies an engine lists
  double waterLevel = -999;
  uint8_t running = 0;         // set while the simulation runs; read by displays
  // Bodies that recorded contacts in this step (MechObject::addCollisionPair);
  // the physics step empties it before its contacts. Read it only within the
  // population step: a body killed there stays listed, and is deleted at its end.
  PtrListTempl<MechObject*> collidedBodies;
  CallbackList stepCallbacks;     // fired with 0
  CallbackList addedCallbacks;    // fired with the body
  CallbackList removedCallbacks;  // fired with the body

 private:
  void updateDust();

  DustSettings dustSettings;
  std::unique_ptr<Dust[]> dust;
  int32_t dustCount = 0;
  int32_t dustCapacity = 0;
  int32_t dustSerial = 0;
  int32_t dustUsers = 0;
  PtrListTempl<MechObject*> bodies;
  std::vector<std::unique_ptr<PhysicsEngine>> engines;  // by number, null where not made yet
  PhysicsEngine* engine = nullptr;
  int32_t engineNumber = 0;
};
