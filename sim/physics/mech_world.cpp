// sim/physics/mech_world.cpp - MechWorld: the body registry, surfaces, the step and the dust.
#include "sim/physics/mech_world.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/physics_engine.h"
#include "sim/physics/physics_engine_factory.h"
#include "sim/world/surface.h"
#include <cassert>
#include <utility>

// engines owns the engine that getEngine() makes here; the engine member only borrows it. The
// assert catches a factory that knows no default engine, since the other methods use the pointer
// unchecked.
MechWorld::MechWorld() {
  engine = getEngine(PhysicsEngineFactory::DEFAULT_ENGINE);
  engineNumber = PhysicsEngineFactory::DEFAULT_ENGINE;
  assert(engine);
}

MechWorld::~MechWorld() {
  // No callbacks at this point; the engines go after the bodies.
  for (MechObject* body : bodies) {
    if (!body) break;
    // Only the running engine holds bodies, because setEngine() moves them all at once, so no
    // other engine has to be told.
    engine->removeBody(*body);
    body->world = nullptr;
    delete body;
  }
}

MechObject* MechWorld::add(MechObject* body) {
  bodies.push(body);
  // Set before the engine and the callbacks get the body, so both can already reach the world
  // through it.
  body->world = this;
  engine->addBody(*body);
  addedCallbacks.action(reinterpret_cast<intptr_t>(body));
  return body;
}

void MechWorld::remove(MechObject* body) {
  int index = bodies.find(body);
  // A body that is not listed skips only this step. The body is not deleted here; it goes back to
  // the caller.
  if (index >= 0) bodies.remove(index);
  engine->removeBody(*body);
  removedCallbacks.action(reinterpret_cast<intptr_t>(body));
  // Cleared last, so the engine and the removed callbacks still see the world the body is leaving.
  body->world = nullptr;
}

PhysicsEngine* MechWorld::getEngine(int32_t number) {
  if (number < 0) return nullptr;
  size_t index = static_cast<size_t>(number);
  if (index < engines.size() && engines[index]) return engines[index].get();
  std::unique_ptr<PhysicsEngine> made = PhysicsEngineFactory::make(number, *this);
  if (!made) return nullptr;
  // Numbers skipped by the growth stay null until asked for: making engine 2 first leaves slots 0
  // and 1 empty. Pointers handed out earlier survive the growth, as the vector moves only the
  // owning pointers.
  if (index >= engines.size()) engines.resize(index + 1);
  engines[index] = std::move(made);
  return engines[index].get();
}

bool MechWorld::setEngine(int32_t number) {
  if (number == engineNumber) return true;
  PhysicsEngine* next = getEngine(number);
  if (!next) {
    logPrintf("MechWorld", "setEngine", LOG_ERROR, "no physics engine %d", number);
    return false;
  }
  // The new engine is already known to exist here, so a failed switch never leaves the bodies
  // without an engine.
  for (MechObject* body : bodies) engine->removeBody(*body);
  engine = next;
  engineNumber = number;
  for (MechObject* body : bodies) engine->addBody(*body);
  return true;
}

void MechWorld::rebuildEveryStatic(World& settings) {
  for (const std::unique_ptr<PhysicsEngine>& made : engines)
    if (made) made->rebuildStatic(settings);
}

std::vector<Param*> MechWorld::getEngineSettings() {
  std::vector<Param*> settings;
  // Stops at the first number without an engine, so the factory's numbers must run from 0 without
  // gaps.
  for (int32_t number = 0; PhysicsEngine* each = getEngine(number); number++)
    if (Param* param = each->getSettings()) settings.push_back(param);
  return settings;
}

MechObject* MechWorld::createObject() { return add(new MechObject()); }

int MechWorld::getObjects(PtrListTempl<MechObject*>& list) const {
  list = bodies;
  return list.size();
}

void MechWorld::addSurface(Surface* surface) {
  surface->world = this;
  grid.add(surface);
}

void MechWorld::removeSurface(Surface* surface) {
  grid.remove(surface);
  surface->world = nullptr;
}

bool MechWorld::testSurfaces(const Pt3D& point, const Pt3D& previous, Pt3D& contact) {
  int count = getSurfaceCount();
  if (count == 1) return getSurface(0)->test(point, previous, contact);
  Pt3D tested = point;
  bool touched = false;
  for (int i = 0; i < count; i++) {
    // A separate point per surface, so a miss leaves both contact and the point tested next as
    // they were.
    Pt3D found;
    if (!getSurface(i)->test(tested, previous, found)) continue;
    tested = contact = found;
    touched = true;
  }
  return touched;
}

Surface* MechWorld::getSurface(int i) const { return static_cast<Surface*>(grid.getStaticObjects()[i]); }

double MechWorld::rayIntersect(const Pt3D& point, const Pt3D& direction, Pt3D* hit, double range) {
  int count = getSurfaceCount();
  if (count == 0) return -1;
  double nearest = getSurface(0)->ray(point, direction, hit, range);
  // A distance of 0 also ends the search, since nothing can be nearer.
  for (int i = 1; i < count && nearest > 0; i++) {
    Pt3D found;
    double e = getSurface(i)->ray(point, direction, &found, range);
    // With nearest 5, a hit at 3 replaces it and one at 7 is skipped. The negated test also drops
    // a NaN distance.
    if (e < 0 || !(e < nearest)) continue;
    nearest = e;
    if (hit) *hit = found;
  }
  return nearest;
}

void MechWorld::step() {
  stepCounter++;
  engine->step();
  if (dustUsers > 0) updateDust();
}

void MechWorld::clearCollisionLists() {
  collidedBodies.clear();
  for (MechObject* body : bodies) body->clearCollisions();
}

void MechWorld::shuffleCollidedBodies() {
  RandomGenerator& random = getRandomGenerator();
  for (int i = collidedBodies.size() - 1; i > 0; i--) {
    // Picks from 0 to i, i included: with i = 4 a draw of 0.5 gives 2. A draw of 1 would run past
    // i, so nextUnit() must stay below it.
    int j = static_cast<int>(random.nextUnit() * (i + 1));
    std::swap(collidedBodies[i], collidedBodies[j]);
  }
}

void MechWorld::dustAddUser() {
  // The array is kept when the last user leaves, so a later first user finds the capacity set and
  // allocates nothing.
  if (dustUsers++ == 0 && dustCapacity != DUST_CAPACITY) {
    dust = std::make_unique<Dust[]>(DUST_CAPACITY);
    dustCapacity = DUST_CAPACITY;
  }
}

void MechWorld::dustRemoveUser() {
  if (dustUsers == 0) return;
  if (--dustUsers == 0) dustCount = 0;
}

bool MechWorld::addDust(const Pt3D& position, const Pt3D& velocity, float alpha, float size) {
  if (dustUsers == 0 || dustCount >= dustCapacity) return false;
  dust[dustCount++] = Dust{position.x, position.y, position.z, velocity.x, velocity.y, velocity.z,
                           alpha, size, dustSerial, 0};
  dustSerial = static_cast<int32_t>(static_cast<uint32_t>(dustSerial) + 1u);  // wraps
  return true;
}

void MechWorld::updateDust() {
  const DustSettings& d = dustSettings;
  // Taken off the position and not the velocity, so dust sinks at a steady rate: 0.005 per step at
  // gravity 1.
  float fall = static_cast<float>(0.005 * gravity);
  int i = 0;
  while (i < dustCount) {
    Dust& p = dust[i];
    p.x += p.vx;
    p.y += p.vy;
    p.z += p.vz - fall;
    p.vx *= d.velocityDecay;
    p.vy *= d.velocityDecay;
    p.vz *= d.velocityDecay;
    p.size += d.sizeGrowth;
    p.alpha += d.alphaChange;
    p.age++;
    // With maxAge 100 a particle goes at its 101st update, or sooner once its alpha is used up.
    if (p.age > d.maxAge || p.alpha <= 0) {
      // The last particle takes its place and is updated in this same pass.
      if (i != dustCount - 1) p = dust[dustCount - 1];
      dustCount--;
    } else {
      i++;
    }
  }
}
