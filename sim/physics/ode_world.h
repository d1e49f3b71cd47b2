// sim/physics/ode_world.h - ODEWorld, the glue between a MechWorld and the ODE library: settings, terrain, step, rays.
//
// Every MechWorld owns one ODEWorld whatever its engine. It owns the ODE world,
// one hash space holding the terrain and the creatures' geometries, the joint
// group of the contacts (they live inside one step) and a ray for queries.
// The terrain follows the World settings through rebuildStatic(); it is rebuilt
// only when type, size, boundaries or map text differ from the last build.
// Each registered body's ODE bodies and joints belong to its ODEObject.
//
// Collision bits: terrain geometries are category TERRAIN_CATEGORY and collide
// with the low 16 bits; a creature's geometries take their category and
// collide bits from its masks (ODEObject::setCollisionMasks), so the pair
// filter of the space already drops what neither mask wants.
//
// The settings are plain fields shown to scripts as the table "ODE"
// (getParam). ODE may divide by zero on degenerate geometry, so every entry
// into the library that computes holds the divide-by-zero trap off.
#pragma once

#include "foundation/containers/slist.h"
#include "foundation/math/pt3d.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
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

class ODEWorld {
 public:
  enum Seeding : int32_t { SEED_RANDOM = 0, SEED_DETERMINISTIC = 1, SEED_FIXED = 2 };
  static constexpr uint32_t DETERMINISTIC_SEED_BASE = 305419896u;  // plus every body's state checksum
  static constexpr uint32_t FIXED_SEED = 12345u;
  static constexpr unsigned long TERRAIN_CATEGORY = 0x10000;
  static constexpr unsigned long TERRAIN_COLLIDE = 0xffff;

  explicit ODEWorld(MechWorld& mechWorld);
  ODEWorld(const ODEWorld&) = delete;
  ODEWorld& operator=(const ODEWorld&) = delete;
  ~ODEWorld();

  // Gravity from the world, then the terrain when the settings changed since the last build.
  void rebuildStatic(World& world);
  // One ODE step: contacts, water, quick step; the contacts are dropped after it.
  void step();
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

  int setDrag(double& field, double drag);
  void clearStatic();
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
  PtrListTempl<dxGeom*> staticGeoms;
  std::vector<std::unique_ptr<TriMesh>> meshes;
  Param param;
  // The terrain's last build.
  int32_t builtBoundaries = -1;
  int32_t builtType = -1;
  double builtSize = -1.0;
  SString builtMap;
  int lastContactCount = 0;
};
