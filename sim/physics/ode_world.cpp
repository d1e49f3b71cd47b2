// sim/physics/ode_world.cpp - ODEWorld: the ODE world and space, the terrain, the step with its contacts, rays.
#include "sim/physics/ode_world_internal.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/param_entry.h"
#include "foundation/platform/fp_trap_guard.h"
#include "sim/world/block_surface.h"
#include "sim/physics/creat_mech_object.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/ode_library_internal.h"
#include "sim/physics/ode_object_internal.h"
#include "sim/world/world.h"
#include "sim/world/zylo_surface.h"
#include <ode/ode.h>
#include <algorithm>
#include <cmath>


namespace {

constexpr int MAX_CONTACTS = 4;
// The low 16 bits of the creatures' masks decide whether a pair pushes each other apart; the high
// 16 bits only ask for the touch to be recorded.
constexpr unsigned long LOW_BITS = 0xffff;
constexpr int32_t HIGH_MASK_BITS = static_cast<int32_t>(0xffff0000u);

// Block terrain: boxes reach this far below the ground.
constexpr double BLOCK_DEPTH = 7;
constexpr double BLOCK_MARGIN = 0.01;

}  // namespace

// The mesh of one piece of terrain: ODE keeps pointers into the arrays.
struct ODEWorld::TriMesh {
  std::vector<double> vertices;  // three per vertex
  std::vector<int32_t> indices;  // three per triangle
  dTriMeshDataID data = nullptr;
  dGeomID geom = nullptr;

  ~TriMesh() {
    if (data) dGeomTriMeshDataDestroy(data);
  }
  void vertex(double x, double y, double z) {
    vertices.push_back(x);
    vertices.push_back(y);
    vertices.push_back(z);
  }
  void triangle(int32_t a, int32_t b, int32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
};

// The near callback of the step and the ray callback: plain C callbacks of
// the space, with the world (or the ray query) as their data.
struct ODEContactHandler {
  // A null body means terrain. A null object with a body means that the body carries no segment.
  struct Side {
    dBodyID body = nullptr;
    ODEObject* object = nullptr;
  };
  // ignored may be null, and best holds the nearest distance found so far.
  struct RayQuery {
    const ODEObject* ignored;
    double best;
  };

  static Side sideOf(dGeomID geom) {
    Side side;
    side.body = dGeomGetBody(geom);
    if (side.body)
      if (auto* segment = static_cast<ODESegment*>(dBodyGetData(side.body))) side.object = segment->object;
    return side;
  }

  // Called by dSpaceCollide for each pair whose bounds overlap. It drops pairs that must not
  // touch, then either only records the touch or lets generate make contact joints for the coming
  // step.
  static void near(void* data, dGeomID o1, dGeomID o2) {
    ODEWorld& w = *static_cast<ODEWorld*>(data);
    Side s1 = sideOf(o1), s2 = sideOf(o2);
    if (!s1.body && !s2.body) return;  // terrain with terrain
    if (s1.body && s2.body) {
      // Segments linked by a hinge, slider or fixed joint do not collide. Contact joints are left
      // out of the test, because an earlier geometry pair of the same two bodies may already have
      // made some in this pass.
      if (dAreConnectedExcluding(s1.body, s2.body, dJointTypeContact)) return;
      if (s1.object == s2.object && s1.object && !s1.object->selfCollisions) return;
      if (!s1.object || !s2.object) return;
      const MechObject& m1 = s1.object->getBody();
      const MechObject& m2 = s2.object->getBody();
      // One direction is enough: with selfmask 1 on the first body and othermask 1 on the second,
      // the pair collides even if the other two masks are 0.
      int32_t mask = (m1.selfmask & m2.othermask) | (m2.selfmask & m1.othermask);
      bool record = (mask & HIGH_MASK_BITS) != 0 && s1.object != s2.object;
      if ((mask & static_cast<int32_t>(LOW_BITS)) == 0) {
        if (!record) return;
        // Only the fact of a touch matters here, so one contact is asked for and no joint is made;
        // the bodies pass through each other.
        dContactGeom contact;
        if (dCollide(o1, o2, 1, &contact, sizeof(dContactGeom)) > 0) recordPair(s1.object, o1, s2.object, o2);
        return;
      }
      if (!s1.object->active && !s2.object->active) return;
      if (generate(w, o1, s1, o2, s2, false) > 0 && record) recordPair(s1.object, o1, s2.object, o2);
      return;
    }
    // Exactly one side has a body at this point. A frozen creature gets no ground contacts.
    const Side& creature = s1.body ? s1 : s2;
    if (creature.object && creature.object->active) generate(w, o1, s1, o2, s2, true);
  }

  static void recordPair(ODEObject* a, dGeomID ga, ODEObject* b, dGeomID gb) {
    MechPart* pa = a->firstPartOf(ga);
    MechPart* pb = b->firstPartOf(gb);
    if (pa && pb) pa->recordContact(pb);
  }

  // Contact joints for the pair; returns their number.
  static int generate(ODEWorld& w, dGeomID o1, const Side& s1, dGeomID o2, const Side& s2, bool ground) {
    // Contacts with terrain and contacts between creatures have separate settings.
    double mumin = ground ? w.odecol2mumin : w.odecolmumin;
    double mumax = ground ? w.odecol2mumax : w.odecolmumax;
    double bounce = ground ? w.odecol2bounce : w.odecolbounce;
    double bounceVel = ground ? w.odecol2bouncevel : w.odecolbouncevel;
    double softErp = ground ? w.odecol2softerp : w.odecolsofterp;
    double softCfm = ground ? w.odecol2softcfm : w.odecolsoftcfm;
    dContact contact[MAX_CONTACTS] = {};
    for (dContact& c : contact) {
      // A mode bit is set only for a nonzero setting. Without the soft bits ODE uses the world's
      // own ERP and CFM, which quickStep sets.
      c.surface.mode = (bounce != 0 ? dContactBounce : 0) | (softErp != 0 ? dContactSoftERP : 0) |
                       (softCfm != 0 ? dContactSoftCFM : 0);
      c.surface.mu2 = 0;
      c.surface.bounce = bounce;
      c.surface.bounce_vel = bounceVel;
      c.surface.soft_erp = softErp;
      c.surface.soft_cfm = softCfm;
    }
    // The stride is the whole dContact, so dCollide fills the geom member of each element and
    // leaves the surface settings made above untouched.
    int n = dCollide(o1, o2, MAX_CONTACTS, &contact[0].geom, sizeof(dContact));
    int32_t stepCounter = w.mechWorld.stepCounter;
    for (int i = 0; i < n; i++) {
      dContact& c = contact[i];
      Pt3D at(c.geom.pos[0], c.geom.pos[1], c.geom.pos[2]);
      MechPart* p1 = s1.object ? s1.object->partAt(o1, at) : nullptr;
      MechPart* p2 = s2.object ? s2.object->partAt(o2, at) : nullptr;
      if (p1) p1->lastContactStep = stepCounter;
      if (p2) p2->lastContactStep = stepCounter;
      double t;
      // Friction runs from mumin at t = 0 to mumax at t = 1. On the ground a part with fr 2 gives
      // t = 0.5, the middle; two creature parts with fr 2 and 4 give 6 / 8 = 0.75. A missing part
      // counts as 0.
      if (ground)
        t = (p1 ? p1->fr : p2 ? p2->fr : 0) / 4;
      else
        t = ((p1 ? p1->fr : 0) + (p2 ? p2->fr : 0)) / 8;
      c.surface.mu = (1 - t) * mumin + t * mumax;
      // The joint belongs to the contacts group, which quickStep empties after the step. A null
      // body in the attachment stands for the fixed environment.
      dJointID joint = dJointCreateContact(w.world, w.contacts, &c);
      dJointAttach(joint, s1.body, s2.body);
    }
    w.lastContactCount += n;
    return n;
  }

  // For a ray, the contact's depth is the distance from the ray's start, so the smallest depth is
  // the nearest hit.
  static void rayHit(void* data, dGeomID o1, dGeomID o2) {
    RayQuery& query = *static_cast<RayQuery*>(data);
    // The null test is needed: terrain and the ray itself also have a null object, so comparing
    // with a null ignored would discard every hit on terrain.
    if (query.ignored) {
      for (dGeomID g : {o1, o2})
        if (sideOf(g).object == query.ignored) return;
    }
    dContactGeom contact;
    if (dCollide(o1, o2, 1, &contact, sizeof(dContactGeom)) > 0 && contact.depth < query.best)
      query.best = contact.depth;
  }
};

// The library is acquired before the first ODE call. Gravity and CFM set here are starting values:
// buildStatic replaces the gravity and each quickStep the CFM.
ODEWorld::ODEWorld(MechWorld& mechWorld) : mechWorld(mechWorld), param(getParamTable(), this) {
  odeMechSlot();
  odeModelSlot();
  ODELibrary::acquire();
  ODELibrary::prepareThread();
  world = dWorldCreate();
  // The self-threaded implementation runs the step on the calling thread, so ODE's random draws
  // come from the seed that seedRandom set on that thread.
  threading = dThreadingAllocateSelfThreadedImplementation();
  dWorldSetStepThreadingImplementation(world, dThreadingImplementationGetFunctions(threading), threading);
  space = dHashSpaceCreate(nullptr);
  // The ray is in no space, so the step's collision pass never meets it; rayIntersection tests it
  // against the space explicitly.
  ray = dCreateRay(nullptr, 1);
  contacts = dJointGroupCreate(0);
  dWorldSetCFM(world, 1e-5);
  dWorldSetGravity(world, 0, 0, -0.5);
  // Bodies that come to rest are put to sleep by ODE and cost little until something wakes them.
  dWorldSetAutoDisableFlag(world, 1);
  // Limits how fast overlapping bodies are pushed apart, so a deep overlap does not throw them
  // off.
  dWorldSetContactMaxCorrectingVel(world, 0.1);
  dWorldSetContactSurfaceLayer(world, 0.001);
}

// The order matters: mesh data must outlive the geometries using it, the threading implementation
// must outlive the world it serves, and the library is released after the last ODE call.
ODEWorld::~ODEWorld() {
  dGeomDestroy(ray);
  dJointGroupDestroy(contacts);
  // The space destroys the static geometries in it.
  dSpaceDestroy(space);
  meshes.clear();
  dWorldDestroy(world);
  dThreadingFreeImplementation(threading);
  ODELibrary::release();
}

// Expects a geometry already in the space, and lists it so that clearStatic can destroy it before
// the next terrain is built.
void ODEWorld::addStatic(dGeomID geom) {
  dGeomSetCategoryBits(geom, TERRAIN_CATEGORY);
  dGeomSetCollideBits(geom, TERRAIN_COLLIDE);
  staticGeoms.push(geom);
}

// Geometries go before the meshes, because a mesh geometry still points to its mesh's data.
void ODEWorld::clearStatic() {
  for (dGeomID geom : staticGeoms) dGeomDestroy(geom);
  staticGeoms.clear();
  meshes.clear();
}

// Takes over the mesh and keeps it in meshes for as long as the geometry may exist. Moving the
// unique_ptr does not move the arrays, so the pointers given to ODE stay valid.
void ODEWorld::addMesh(std::unique_ptr<TriMesh> mesh, const Pt3D& position) {
  mesh->data = dGeomTriMeshDataCreate();
  dGeomTriMeshDataBuildDouble(mesh->data, mesh->vertices.data(), 3 * sizeof(double),
                              static_cast<int>(mesh->vertices.size() / 3), mesh->indices.data(),
                              static_cast<int>(mesh->indices.size()), 3 * sizeof(int32_t));
  mesh->geom = dCreateTriMesh(nullptr, mesh->data, nullptr, nullptr, nullptr);
  dGeomSetPosition(mesh->geom, position.x, position.y, position.z);
  dSpaceAdd(space, mesh->geom);
  addStatic(mesh->geom);
  meshes.push_back(std::move(mesh));
}

void ODEWorld::rebuildStatic(World& settings) {
  guarded("rebuildStatic", [&] { buildStatic(settings); });
}

void ODEWorld::buildStatic(World& settings) {
  FPTrapGuard guard;
  // Gravity is set before the check for unchanged terrain, so a change of gravity alone takes
  // effect without rebuilding anything.
  dWorldSetGravity(world, 0, 0, -settings.getGravity());
  int32_t boundaries = settings.getBoundaries();
  int32_t type = settings.getType();
  double size = settings.getSize();
  if (boundaries == builtBoundaries && type == builtType && size == builtSize && settings.getMap() == builtMap) return;
  clearStatic();
  builtBoundaries = boundaries;
  builtType = type;
  builtSize = size;
  builtMap = settings.getMap();
  switch (type) {
    case World::TYPE_FLAT: addStatic(dCreatePlane(space, 0, 0, 1, 0)); break;
    case World::TYPE_BLOCKS: buildBlocks(settings); break;
    case World::TYPE_HEIGHT_FIELD: buildHeightField(settings); break;
    default: break;
  }
  if (boundaries == World::BOUNDARIES_FENCE) {
    // The four planes face inwards. The third satisfies -x = -size, a wall at x = size whose free
    // side is x < size; with the first, x stays between 0 and size, and the other two do the same
    // for y.
    addStatic(dCreatePlane(space, 1, 0, 0, 0));
    addStatic(dCreatePlane(space, 0, 1, 0, 0));
    addStatic(dCreatePlane(space, -1, 0, 0, -size));
    addStatic(dCreatePlane(space, 0, -1, 0, -size));
  } else if (type != World::TYPE_FLAT) {
    // The surroundings: a floor at height 0 on the 24 tiles around the world.
    double side = size + BLOCK_MARGIN;
    for (int k = -2; k <= 2; k++)
      for (int j = -2; j <= 2; j++) {
        // The middle tile is the world itself and has its own terrain. Tile k = -1 is centred at
        // -0.5 × size and so covers -size to 0.
        if (k == 0 && j == 0) continue;
        dGeomID box = dCreateBox(space, side, side, BLOCK_DEPTH + BLOCK_MARGIN);
        dGeomSetPosition(box, (k + 0.5) * size, (j + 0.5) * size, -BLOCK_DEPTH / 2);
        addStatic(box);
      }
  }
}

// Turns each inner map cell into a box, with a wedge-shaped mesh on top where the cell is a slope.
// The outermost ring of cells gets no boxes and only supplies neighbour heights.
void ODEWorld::buildBlocks(World& settings) {
  ZyloSurface* surface = settings.getSurface();
  if (!surface) return;
  int xs = surface->getMapXSize(), ys = surface->getMapYSize();
  // At least 3 cells each way are needed for one inner cell; with 2 the cell size below would
  // divide by zero.
  if (!surface->getMapCell(0, 0) || xs < 3 || ys < 3) return;
  double size = settings.getSize();
  // With 12 cells across and size 20, the 10 inner cells are 2 wide, and map cell 1 starts at x =
  // 0.
  double cw = size / (xs - 2), ch = size / (ys - 2);
  auto cell = [surface](int x, int y) -> const MapBlock& { return *static_cast<MapBlock*>(surface->getMapCell(x, y)); };
  for (int y = 1; y <= ys - 2; y++)
    for (int x = 1; x <= xs - 2; x++) {
      const MapBlock& block = cell(x, y);
      int i = x - 1, j = y - 1;
      double x0 = i * cw, x1 = x0 + cw, y0 = j * ch, y1 = y0 + ch;
      double h = block.z;
      // A slope takes its end heights from the two neighbours. If these are equal there is nothing
      // to slope, and the cell becomes a plain box of its own height.
      bool alongX = block.type == MapBlock::WEST_EAST_SLOPE && cell(x - 1, y).z != cell(x + 1, y).z;
      bool alongY = block.type == MapBlock::NORTH_SOUTH_SLOPE && cell(x, y - 1).z != cell(x, y + 1).z;
      if (alongX || alongY) {
        double hp = alongX ? cell(x - 1, y).z : cell(x, y - 1).z;
        double hn = alongX ? cell(x + 1, y).z : cell(x, y + 1).z;
        double hl = std::min(hp, hn);
        auto mesh = std::make_unique<TriMesh>();
        if (alongX) {
          // xh is the edge at the high end. With hp = 3 and hn = 1, the ramp falls from 3 at x0 to
          // 1 at x1, and vertices 4 and 5 lie below the high edge at height 1.
          double xh = hp > hn ? x0 : x1;
          mesh->vertex(x0, y0, hp);
          mesh->vertex(x0, y1, hp);
          mesh->vertex(x1, y0, hn);
          mesh->vertex(x1, y1, hn);
          mesh->vertex(xh, y0, hl);
          mesh->vertex(xh, y1, hl);
          // Two triangles form the ramp and one closes each side, wound so that normals point up
          // and outwards. The underside and the upright face at the high end get none.
          mesh->triangle(1, 0, 2);
          mesh->triangle(1, 2, 3);
          mesh->triangle(2, 0, 4);
          mesh->triangle(1, 3, 5);
        } else {
          double yh = hp > hn ? y0 : y1;
          mesh->vertex(x0, y0, hp);
          mesh->vertex(x1, y0, hp);
          mesh->vertex(x0, y1, hn);
          mesh->vertex(x1, y1, hn);
          mesh->vertex(x0, yh, hl);
          mesh->vertex(x1, yh, hl);
          mesh->triangle(0, 1, 2);
          mesh->triangle(2, 1, 3);
          mesh->triangle(0, 2, 4);
          mesh->triangle(3, 1, 5);
        }
        addMesh(std::move(mesh), Pt3D(0, 0, 0));
        // The box below fills the cell only up to the ramp's low end, so it does not stick out
        // through the slope.
        h = hl;
      }
      // With h = 2 the box is 9.01 high and centred at -2.5, so it reaches from -7.005 to 2.005.
      dGeomID box = dCreateBox(space, cw + BLOCK_MARGIN, ch + BLOCK_MARGIN, BLOCK_DEPTH + h + BLOCK_MARGIN);
      dGeomSetPosition(box, x0 + cw / 2, y0 + ch / 2, (h - BLOCK_DEPTH) / 2);
      addStatic(box);
    }
}

// Builds one mesh over the whole world, with a vertex for each map cell and two triangles for each
// square between four of them. Unlike block maps, the cells hold plain doubles and all of them are
// used.
void ODEWorld::buildHeightField(World& settings) {
  ZyloSurface* surface = settings.getSurface();
  if (!surface || !surface->getMapCell(0, 0)) return;
  int xs = surface->getMapXSize(), ys = surface->getMapYSize();
  if (xs < 2 || ys < 2) return;
  // The mesh is 0.001 larger than the world and is shifted by half of that when added, so it
  // overhangs each edge by 0.0005.
  double s = settings.getSize() + 0.001;
  auto mesh = std::make_unique<TriMesh>();
  for (int j = 0; j < ys; j++)
    for (int k = 0; k < xs; k++)
      mesh->vertex(k * s / (xs - 1), j * s / (ys - 1), *static_cast<double*>(surface->getMapCell(k, j)));
  for (int r = 1; r < ys; r++)
    for (int c = 0; c < xs - 1; c++) {
      // p and q are the same column in two successive rows. With xs = 4, r = 1 and c = 2 they are
      // 2 and 6, giving triangles (2, 7, 6) and (2, 3, 7), both facing up.
      int32_t p = (r - 1) * xs + c, q = r * xs + c;
      mesh->triangle(p, q + 1, q);
      mesh->triangle(p, p + 1, q + 1);
    }
  addMesh(std::move(mesh), Pt3D(-0.0005, -0.0005, 0));
}

// Runs before each step on the stepping thread, since the seed is kept per thread. A setting
// outside the three cases leaves the sequence running on.
void ODEWorld::seedRandom() {
  switch (odeseed) {
    case SEED_DETERMINISTIC: {
      uint32_t seed = DETERMINISTIC_SEED_BASE;
      // The sum wraps at 32 bits and does not depend on the order of the objects, so equal states
      // give equal seeds.
      for (int i = 0; i < mechWorld.getObjectCount(); i++) seed += mechWorld.getObject(i)->getStateChecksum();
      dRandSetSeed(seed);
      break;
    }
    case SEED_FIXED: dRandSetSeed(FIXED_SEED); break;
    case SEED_RANDOM:
      dRandSetSeed(static_cast<unsigned long>(getRandomGenerator().nextUnit() * 2147483647.0));
      break;
    default: break;
  }
}

unsigned long ODEWorld::getRandomSeed() const { return dRandGetSeed(); }

// Adding a body twice does nothing, and a body that is no CreatMechObject gets no ODE counterpart.
// If the construction fails, the slot stays null and the other methods pass the body over.
void ODEWorld::addBody(MechObject& body) {
  if (getODEObject(body)) return;
  if (auto* creatureBody = dynamic_cast<CreatMechObject*>(&body))
    guarded("addBody", [&] { body.userData[odeMechSlot()] = new ODEObject(*this, *creatureBody); });
}

void ODEWorld::removeBody(MechObject& body) {
  ODEObject* object = getODEObject(body);
  if (!object) return;
  // The slot is cleared first, so nothing can find the object while it is being taken apart. The
  // delete stays outside the guard because the destructor calls no ODE.
  body.userData[odeMechSlot()] = nullptr;
  // A stopped world ends no parts: its own end (dSpaceDestroy, dWorldDestroy) frees what is left.
  guarded("removeBody", [object] { object->destroyBuilt(); });
  delete object;
}

void ODEWorld::collisionMasksChanged(MechObject& body, bool) {
  if (ODEObject* object = getODEObject(body))
    guarded("collisionMasksChanged", [&] { object->setCollisionMasks(body.selfmask, body.othermask); });
}

void ODEWorld::frozenChanged(MechObject& body) {
  if (ODEObject* object = getODEObject(body)) guarded("frozenChanged", [&] { object->setFrozen(body.isFrozen()); });
}

void ODEWorld::selfCollisionsChanged(MechObject& body) {
  if (ODEObject* object = getODEObject(body))
    guarded("selfCollisionsChanged", [&] { object->setSelfCollisions(body.selfCollisions != 0); });
}

int ODEWorld::countSelfCollisions(MechObject& body) {
  int count = 0;
  if (ODEObject* object = getODEObject(body))
    guarded("countSelfCollisions", [&] { count = object->countSelfCollisions(); });
  return count;
}

void ODEWorld::bodyMoved(MechObject& body, const Pt3D& shift) {
  if (ODEObject* object = getODEObject(body)) guarded("bodyMoved", [&] { object->move(shift); });
}

void ODEWorld::bodyRotated(MechObject& body, const Pt3D& centre, const Orient& rotation) {
  if (ODEObject* object = getODEObject(body)) guarded("bodyRotated", [&] { object->rotate(centre, rotation); });
}

void ODEWorld::applyForce(MechPart& part, const Pt3D& f) {
  if (ODEObject* object = part.owner ? getODEObject(*part.owner) : nullptr)
    guarded("applyForce", [&] { object->applyForce(part, f); });
}

void ODEWorld::releaseFixedJoints(MechObject& body) {
  if (ODEObject* object = getODEObject(body)) guarded("releaseFixedJoints", [&] { object->releaseFixedJoints(); });
}

double ODEWorld::castRay(const Pt3D& point, const Pt3D& direction, const MechObject* ignored, double range) {
  // -1 means no hit, and it is also the answer if the guarded call does not finish.
  double distance = -1;
  guarded("castRay",
          [&] { distance = rayIntersection(point, direction, ignored ? getODEObject(*ignored) : nullptr, range); });
  return distance;
}

// Contact in the current or the previous step counts: at step 10, a last contact in step 9 or 10
// gives 0 and one in step 8 gives -1.
double ODEWorld::getPartContact(const MechPart& part) const {
  // A part that never touched keeps the initial -1, which is not a step.
  bool touched = part.lastContactStep >= 0 && part.lastContactStep >= mechWorld.stepCounter - 1;
  return touched ? 0 : -1;
}

double ODEWorld::getPartRadius() const { return ODEObject::BALL_RADIUS; }

NeuroBody::OdeMuscleSettings ODEWorld::getMuscleSettings() const {
  return {odestep, odemusclespeed, odemusclemin, odemusclemax};
}

// The lists are cleared before the collision pass so that they hold this step's touches only. The
// step callbacks run even in a world that has failed.
void ODEWorld::step() {
  if (!failed) seedRandom();
  mechWorld.clearCollisionLists();
  // Both calls share one guard: if ODE fails in the step, the parts are not updated from
  // half-stepped bodies.
  guarded("step", [this] {
    quickStep();
    updateFromODE();
  });
  mechWorld.stepCallbacks.action(0);
}

void ODEWorld::stopAfterFault(const char* method) const {
  failed = true;
  logPrintf("ODEWorld", method, LOG_ERROR, "ODE failed; the bodies of this world move no more");
}

// Contacts come from the positions before the step, then water forces are added, and then ODE
// integrates with both.
void ODEWorld::quickStep() {
  FPTrapGuard guard;
  ODELibrary::prepareThread();
  lastContactCount = 0;
  // Copied on each step, so a changed setting applies from the next one.
  dWorldSetERP(world, odeworlderp);
  dWorldSetCFM(world, odeworldcfm);
  dSpaceCollide(space, this, &ODEContactHandler::near);
  for (int i = 0; i < mechWorld.getObjectCount(); i++) {
    MechObject* body = mechWorld.getObject(i);
    ODEObject* object = getODEObject(*body);
    if (!object || body->isFrozen()) continue;
    body->updateBoundingBox();
    // A body counts as wet once its lowest point is under water. ODE's gravity is then switched
    // off for all its segments, because applyWaterForces adds the weight itself; leaving it on
    // would count the weight twice.
    bool wet = mechWorld.waterLevel > body->boxLow.z;
    for (int s = 0; s < object->getSegmentCount(); s++)
      dBodySetGravityMode(object->getSegment(s)->body, wet ? 0 : 1);
    if (wet) object->applyWaterForces();
  }
  dWorldQuickStep(world, odestep);
  // Contact joints hold for one step only; kept longer, they would tie bodies together at old
  // touching points.
  dJointGroupEmpty(contacts);
}

void ODEWorld::updateFromODE() {
  for (int i = 0; i < mechWorld.getObjectCount(); i++)
    if (ODEObject* object = getODEObject(*mechWorld.getObject(i))) object->updateFromODE();
}

double ODEWorld::rayIntersection(const Pt3D& point, const Pt3D& direction, const ODEObject* ignored, double range) {
  // ODE aborts on a ray it cannot normalise, so such rays stop here.
  bool finite = std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z) &&
                std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z);
  // The length is tested too, because finite but huge components can overflow to an infinite
  // length.
  if (!finite || direction.length() == 0 || !std::isfinite(direction.length())) {
    logPrintf("ODEWorld", "rayIntersection", LOG_ERROR, "invalid ray from (%g,%g,%g) along (%g,%g,%g)", point.x,
              point.y, point.z, direction.x, direction.y, direction.z);
    return -1;
  }
  // Written as a negation so that a NaN range is refused as well.
  if (!(range > 0)) return -1;  // nothing lies within
  FPTrapGuard guard;
  ODELibrary::prepareThread();
  // Starting beyond the range marks a miss. With range 10 best starts at 20: hits at 7 and 4 leave
  // 4, while no hit leaves 20, which is over 10 and gives -1.
  ODEContactHandler::RayQuery query{ignored, 2 * range};
  dGeomRaySetLength(ray, range);
  dGeomRaySet(ray, point.x, point.y, point.z, direction.x, direction.y, direction.z);
  // A space is itself a geometry to ODE, so the cast lets dSpaceCollide2 test the ray against
  // everything in it.
  dSpaceCollide2(ray, reinterpret_cast<dGeomID>(space), &query, &ODEContactHandler::rayHit);
  return query.best > range ? -1 : query.best;
}

int ODEWorld::setDrag(double& field, double drag) {
  if (drag == field) return 0;
  // Stored before the loop, because applyDamping reads the world's settings and takes no value
  // from here.
  field = drag;
  guarded("setDrag", [this] {
    for (int i = 0; i < mechWorld.getObjectCount(); i++)
      if (ODEObject* object = getODEObject(*mechWorld.getObject(i))) object->applyDamping();
  });
  return PSET_CHANGED;
}
