// sim/physics/ode_world_internal.h - ODEWorld, the ODE engine: the glue between a MechWorld and the ODE library.
//
// Made for a MechWorld when it first asks for the ODE engine (a Simulator asks
// for the engines' settings at once) and kept while it lives. It owns the ODE
// world, one hash space holding the terrain and the creatures' geometries, the
// joint group of the contacts (they live inside one step) and a ray for queries.
// The terrain follows the World settings through rebuildStatic(); it is rebuilt
// only when type, size, boundaries or map text differ from the last build.
// While ODE runs, each registered creature body's ODE bodies and joints
// belong to its ODEObject; muscles drive the motors of those joints.
//
// Collision bits: terrain geometries are category TERRAIN_CATEGORY and collide
// with the low 16 bits; a creature's geometries take their category and
// collide bits from its masks (ODEObject::setCollisionMasks), so the pair
// filter of the space already drops what neither mask wants.
//
// The settings are plain fields shown to scripts as the table "ODE"
// (getParam). ODE may divide by zero on degenerate geometry, so every entry
// into the library that computes holds the divide-by-zero trap off.
//
// Every entry that calls into ODE, in a step or between steps (a body built,
// moved or driven, the terrain rebuilt), runs under ODELibrary::run: an ODE
// error there is logged, and this world moves no more, as its state is no
// longer trusted; the program goes on.
#pragma once

#include "foundation/containers/slist.h"
#include "foundation/math/pt3d.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "sim/physics/ode_library_internal.h"
#include "sim/physics/physics_engine.h"
#include <cstdint>
#include <memory>
#include <vector>

class MechWorld;
class ODEObject;
class World;
struct ParamEntry;
struct dxWorld;
struct dxSpace;
struct dxGeom;
struct dxJointGroup;
struct dxThreadingImplementation;

class ODEWorld : public PhysicsEngine {
 public:
  enum Seeding : int32_t { SEED_RANDOM = 0, SEED_DETERMINISTIC = 1, SEED_FIXED = 2 };
  static constexpr uint32_t DETERMINISTIC_SEED_BASE = 305419896u;  // plus every body's state checksum
  static constexpr uint32_t FIXED_SEED = 12345u;
  static constexpr unsigned long TERRAIN_CATEGORY = 0x10000;
  static constexpr unsigned long TERRAIN_COLLIDE = 0xffff;

  explicit ODEWorld(MechWorld& mechWorld);
  ODEWorld(const ODEWorld&) = delete;
  ODEWorld& operator=(const ODEWorld&) = delete;
  ~ODEWorld() override;

  // Gives a creature body its ODEObject; other bodies take part without ODE bodies.
  void addBody(MechObject& body) override;
  void removeBody(MechObject& body) override;
  void collisionMasksChanged(MechObject& body, bool wasCollidable) override;
  void frozenChanged(MechObject& body) override;
  void selfCollisionsChanged(MechObject& body) override;
  int countSelfCollisions(MechObject& body) override;
  void bodyMoved(MechObject& body, const Pt3D& shift) override;
  void bodyRotated(MechObject& body, const Pt3D& centre, const Orient& rotation) override;
  // Adds f × 100 × odestep at the part's position to its segment.
  void applyForce(MechPart& part, const Pt3D& f) override;
  // Seeding, the contacts cleared, the ODE step, the parts updated, the step callbacks. After
  // an ODE error (logged once) the world no longer calls ODE, and its bodies stay put.
  void step() override;
  // rayIntersection, ignoring the body's ODEObject.
  double castRay(const Pt3D& point, const Pt3D& direction, const MechObject* ignored, double range) override;
  // 0 when the part touched something in the last step or this one, else -1.
  double getPartContact(const MechPart& part) const override;
  double getPartRadius() const override;
  bool spendsMuscleEnergy() const override { return false; }
  bool usesJointMotors() const override { return true; }
  NeuroBody::OdeMuscleSettings getMuscleSettings() const override;
  void releaseFixedJoints(MechObject& body) override;
  bool hasJointMotor(const Joint& joint, const Neuro* owner) const override;
  double getJointMotorPosition(const Joint& joint, int axis) const override;
  void driveJointMotor(const Joint& joint, int axis, double maxForce, double velocity) override;
  // Gravity from the world, then the terrain when the settings changed since the last build.
  void rebuildStatic(World& world) override;
  Param* getSettings() override { return &param; }

  // Copies the ODE state of every registered body back into its MechParts.
  void updateFromODE();
  // Seeds ODE's random numbers before a step according to odeseed.
  void seedRandom();
  // ODE's current random seed.
  unsigned long getRandomSeed() const;

  // The distance to the nearest geometry along the ray (direction need not be
  // unit) within range, ignoring ignored's geometries; -1 when nothing is hit
  // or the range is not positive. A ray without a finite direction is an error (-1).
  double rayIntersection(const Pt3D& point, const Pt3D& direction, const ODEObject* ignored, double range);

  // 0 when the value is the current one; otherwise store it, set the damping
  // of every ODE body of every registered creature and answer PSET_CHANGED.
  int setAirDrag(double drag) { return setDrag(odeairdrag, drag); }
  int setRotDrag(double drag) { return setDrag(oderotdrag, drag); }

  // The script object "ODE", bound to this.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

  MechWorld& getMechWorld() { return mechWorld; }
  dxWorld* getODEWorldID() const { return world; }
  dxSpace* getSpace() const { return space; }
  int getStaticGeometryCount() const { return staticGeoms.size(); }
  dxGeom* getStaticGeometry(int i) const { return staticGeoms[i]; }
  // ODE contacts made in the last step (with the terrain and between creatures).
  int getLastContactCount() const { return lastContactCount; }

  // Settings (table "ODE").
  int32_t odeshape = 0;  // 0 capsule sticks, 1 box sticks
  double odestep = 0.05;
  double odemusclemin = 0;
  double odemusclemax = 10;
  double odemusclespeed = 1;
  double odeairdrag = 0.01;
  double oderotdrag = 0.01;
  double odewaterdrag = 0.5;
  double odewaterbuoy = 1.0;
  int32_t odeseed = SEED_RANDOM;
  int32_t odesepsticks = 0;
  double odeworlderp = 0.2;
  double odeworldcfm = 1e-5;
  // Contacts between two creatures.
  double odecolmumin = 0.1, odecolmumax = 5, odecolbounce = 0.1, odecolbouncevel = 0.01;
  double odecolsoftcfm = 0, odecolsofterp = 0;
  // Contacts of a creature with the terrain.
  double odecol2mumin = 0.1, odecol2mumax = 1, odecol2bounce = 0.1, odecol2bouncevel = 0.01;
  double odecol2softcfm = 0, odecol2softerp = 0;

 private:
  struct TriMesh;
  friend struct ODEContactHandler;

  // Contacts, water, quick step; the contacts are dropped after it.
  void quickStep();
  // Runs work (ODE calls) unless this world stopped; false then, or after a fault in it, which stops it.
  template <typename Work>
  bool guarded(const char* method, Work&& work) const {
    if (failed) return false;
    if (ODELibrary::run(work)) return true;
    stopAfterFault(method);
    return false;
  }
  void stopAfterFault(const char* method) const;
  int setDrag(double& field, double drag);
  void clearStatic();
  void buildStatic(World& world);
  void buildBlocks(World& world);
  void buildHeightField(World& world);
  // Owns the mesh and adds its geometry to the space.
  void addMesh(std::unique_ptr<TriMesh> mesh, const Pt3D& position);
  void addStatic(dxGeom* geom);

  MechWorld& mechWorld;
  dxWorld* world = nullptr;
  dxSpace* space = nullptr;
  dxGeom* ray = nullptr;
  dxJointGroup* contacts = nullptr;
  // The world's own: the library's shared one breaks when worlds step in parallel (slave simulators).
  dxThreadingImplementation* threading = nullptr;
  PtrListTempl<dxGeom*> staticGeoms;
  std::vector<std::unique_ptr<TriMesh>> meshes;
  Param param;
  // The terrain's last build.
  int32_t builtBoundaries = -1;
  int32_t builtType = -1;
  double builtSize = -1.0;
  SString builtMap;
  int lastContactCount = 0;
  mutable bool failed = false;  // ODE reported an error in a call of this world: its state is not trusted
};
