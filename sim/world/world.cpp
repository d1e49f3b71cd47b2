// sim/world/world.cpp - World: the setters and the rebuilding of the ground.
#include "sim/world/world.h"

#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "sim/world/block_surface.h"
#include "sim/population/creature.h"
#include "sim/world/ff_surface.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/world/map_surface.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine.h"

// The member defaults are in place before the body runs, so updateSurface already finds a complete
// set of settings.
World::World(MechWorld& mechWorld)
    : mechWorld(mechWorld), param(getParamTable(), this), mapParam(getMapParamTable(), this),
      signalsParam(getSignalsParamTable(), this) {
  updateSurface();
}

World::~World() {
  wrldtyp = TYPE_NONE;
  wrldbnd = BOUNDARIES_NONE;
  removeSurfaces();
}

// The MechWorld is given raw pointers, so each surface is unregistered before its owner here
// deletes it. Either pointer may be null, which makes a repeated call harmless.
void World::removeSurfaces() {
  if (surface) {
    mechWorld.removeSurface(surface.get());
    surface.reset();
  }
  if (fence) {
    mechWorld.removeSurface(fence.get());
    fence.reset();
  }
}

void World::updateSurface() {
  removeSurfaces();
  switch (wrldtyp) {
    case TYPE_FLAT: surface = std::make_unique<FFSurface>(); break;
    case TYPE_BLOCKS: surface = std::make_unique<BlockSurface>(); break;
    case TYPE_HEIGHT_FIELD: surface = std::make_unique<MapSurface>(); break;
    // TYPE_NONE and any unknown number leave surface null; the grid, the fence, the water level
    // and the static rebuild below are still handled.
    default: break;
  }
  Pt3D boxLow(0, 0, -10), boxHigh(wrldsiz, wrldsiz, 10);
  if (surface) {
    surface->setBoundingBox(boxLow, boxHigh);
    // A rejected text leaves the surface without cells, so it is given a map of one level cell
    // instead.
    if (!surface->setMap(wrldmap, wrldsiz)) surface->setMap(SString(FALLBACK_MAP), wrldsiz);
    mechWorld.addSurface(surface.get());
  }
  // One cell per 10 units, 2 to 10 a side (the grid itself keeps at most 8); NaN gives 2.
  double perSide = wrldsiz / 10;
  // Comparing before the cast keeps huge values and NaN away from the conversion to int, where
  // they would be undefined. Size 20 gives 2 cells, 55 gives 5 (5.5 cut off), 10000 gives 10.
  int cells = perSide >= 10 ? 10 : perSide >= 2 ? static_cast<int>(perSide) : 2;
  // The grid reaches 2 units past the world on each side: size 20 spans -2 to 22.
  mechWorld.grid.setBounds(Pt3D(-2, -2, -9), Pt3D(wrldsiz + 2, wrldsiz + 2, 10));
  mechWorld.grid.setDimensions(cells, cells, 4);
  if (wrldbnd == BOUNDARIES_FENCE) {
    fence = std::make_unique<FenceSurface>(wrldsiz);
    fence->setBoundingBox(boxLow, boxHigh);
    mechWorld.addSurface(fence.get());
  }
  mechWorld.waterLevel = wrldwat;
  // The engine is handed this World only after the surfaces, grid and water level are up to date.
  mechWorld.getEngine().rebuildStatic(*this);
  mechWorld.clearDust();
}

int World::setType(int32_t type) {
  if (type == wrldtyp) return 0;
  wrldtyp = type;
  updateSurface();
  // Fired after the rebuild, so a listener that calls getSurface gets the new ground. A pointer
  // kept from before the change is dangling by then.
  changeCallbacks.action(CHANGE_TYPE);
  return PSET_CHANGED;
}

int World::setMap(const SString& map) {
  if (map == wrldmap) return 0;
  wrldmap = map;
  updateSurface();
  changeCallbacks.action(CHANGE_MAP);
  return PSET_CHANGED;
}

int World::setSize(double size) {
  if (size == wrldsiz) return 0;
  wrldsiz = size;
  updateSurface();
  changeCallbacks.action(CHANGE_SIZE);
  return PSET_CHANGED;
}

int World::setWaterLevel(double level) {
  if (level == wrldwat) return 0;
  wrldwat = level;
  // Written straight to the MechWorld because no rebuild follows; later rebuilds pass on the
  // stored wrldwat.
  mechWorld.waterLevel = level;
  changeCallbacks.action(CHANGE_WATER);
  return PSET_CHANGED;
}

int World::setBoundaries(int32_t boundaries) {
  if (boundaries == wrldbnd) return 0;
  wrldbnd = boundaries;
  updateSurface();
  changeCallbacks.action(CHANGE_BOUNDARIES);
  return PSET_CHANGED;
}

int World::setEngine(int32_t engine) {
  if (engine == mechWorld.getEngineNumber()) return 0;
  // Checked before anything is deleted, so an unknown number leaves the creatures and the current
  // engine alone.
  if (!mechWorld.getEngine(engine)) {
    logPrintf("World", "setEngine", LOG_ERROR, "no physics engine %d", engine);
    return 0;
  }
  // Bodies are built for one engine; the populations stay.
  if (populations) populations->deleteAllCreatures();
  // Must come before updateSurface, which rebuilds the static geometry of whichever engine is
  // current.
  mechWorld.setEngine(engine);
  updateSurface();
  changeCallbacks.action(CHANGE_TYPE);
  return PSET_CHANGED;
}

int32_t World::getEngine() const { return mechWorld.getEngineNumber(); }

int World::setGravity(double gravity) {
  // The MechWorld holds the only copy of gravity. Unlike the ground settings, this neither
  // compares with the old value nor fires changeCallbacks.
  mechWorld.gravity = gravity;
  mechWorld.rebuildEveryStatic(*this);
  return PSET_CHANGED;
}

double World::getGravity() const { return mechWorld.gravity; }

int World::setNNSpeed(double speed) {
  if (populations)
    populations->setNNSpeed(speed);
  else
    nnspeed = speed;
  return PSET_CHANGED;
}

// Once populations are attached, a speed stored in nnspeed earlier no longer shows.
double World::getNNSpeed() const { return populations ? populations->getNNSpeed() : nnspeed; }

bool World::addCreature(Creature* creature) {
  MechObject* body = creature->getBody();
  if (!body) return false;
  if (LiveGroup* population = creature->getPopulation()) {
    // Runs before the masks are read, so the body gets the refreshed ones.
    if (population->getLibrary()) population->getLibrary()->refreshMasks();
    body->setCollisionMasks(population->selfmask, population->othermask);
    body->setFrozen(population->initial_physics_active == 0);
    body->setSelfCollisions(population->initial_self_collisions != 0);
  }
  // A creature without a population is registered too, with the settings its body already has.
  mechWorld.add(body);
  return true;
}

void World::removeCreature(Creature* creature) {
  MechObject* body = creature->getBody();
  // A null world marks a body that is not registered, which is left alone.
  if (body && body->world) mechWorld.remove(body);
}

void World::dispatchCollisions() {
  // Read once, so a handler that changes rndcollisions affects the next dispatch, not this one.
  const bool shuffle = rndcollisions != 0;
  if (shuffle) mechWorld.shuffleCollidedBodies();
  PtrListTempl<MechObject*>& bodies = mechWorld.collidedBodies;
  for (int b = 0; b < bodies.size(); b++) {
    MechObject* body = bodies[b];
    if (body->bodyFlags & MechObject::KILLED) continue;
    Creature* creature = body->creature;
    LiveGroup* population = creature ? creature->getPopulation() : nullptr;
    // Handlers belong to populations, so bodies without a creature and creatures without a
    // population are passed over.
    if (!population) continue;
    if (population->hasCrCollisionHandler()) {
      const PtrListTempl<MechObject*>& others = body->getCollidedBodies();
      for (int o = 0; o < others.size(); o++) {
        MechObject* other = others[o];
        if (other->bodyFlags & MechObject::KILLED) continue;
        // Tested again before each call, because an earlier handler may have killed this very
        // body; its remaining partners are then dropped.
        if (body->bodyFlags & MechObject::KILLED) break;
        population->fireCrCollision(creature, other->creature);
      }
    }
    if (population->hasCollisionHandler()) {
      // The pairs are shuffled only when a handler is going to see them.
      if (shuffle) body->shuffleCollisionPairs();
      for (int k = 0; k < body->getCollisionPairCount(); k++)
        population->fireCollision(body->getCollisionPair(k, 0), body->getCollisionPair(k, 1));
    }
  }
}

// CHANGE_MANUAL is -1, with all bits set, so a listener testing any single CHANGE_ bit responds as
// well. Nothing is rebuilt here.
void World::triggerChange() { changeCallbacks.action(CHANGE_MANUAL); }

// Both corners have z 0, so this is a flat square and not a box: size 20 gives (0, 0, 0) to (20,
// 20, 0).
void World::getBounds(Pt3D& low, Pt3D& high) const {
  low = Pt3D(0, 0, 0);
  high = Pt3D(wrldsiz, wrldsiz, 0);
}
