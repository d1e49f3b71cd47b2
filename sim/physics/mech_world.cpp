// sim/physics/mech_world.cpp - MechWorld: the body registry, surfaces, the step and the dust.
#include "sim/physics/mech_world.h"

#include "sim/physics/creat_mech_object.h"
#include "foundation/math/random_generator.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/ode_object.h"
#include "sim/physics/ode_world.h"
#include "sim/world/surface.h"
#include <utility>

MechWorld::MechWorld() : odeWorld(std::make_unique<ODEWorld>(*this)) {}

MechWorld::~MechWorld() {
  // A body leaves the grid as it is deleted (QMObject); no callbacks at this point.
  for (MechObject* body : bodies) {
    if (!body) break;
    delete getODEObject(*body);
    body->userData[odeMechSlot()] = nullptr;
    body->world = nullptr;
    delete body;
  }
}

MechObject* MechWorld::add(MechObject* body) {
  bodies.push(body);
  body->world = this;
  if (engine == ENGINE_ODE && !getODEObject(*body))
    if (auto* creatureBody = dynamic_cast<CreatMechObject*>(body))
      body->userData[odeMechSlot()] = new ODEObject(*odeWorld, *creatureBody);
  if (engine == ENGINE_KINETREL && body->isCollidable()) grid.add(body);
  addedCallbacks.action(reinterpret_cast<intptr_t>(body));
  return body;
}

void MechWorld::remove(MechObject* body) {
  int index = bodies.find(body);
  if (index >= 0) bodies.remove(index);
  if (body->grid == &grid) grid.remove(body);
  delete getODEObject(*body);
  body->userData[odeMechSlot()] = nullptr;
  removedCallbacks.action(reinterpret_cast<intptr_t>(body));
  body->world = nullptr;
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
    Pt3D found;
    if (!getSurface(i)->test(tested, previous, found)) continue;
    tested = contact = found;
    touched = true;
  }
  return touched;
}

Surface* MechWorld::getSurface(int i) const { return static_cast<Surface*>(grid.getStaticObjects()[i]); }

void MechWorld::step() {
  stepCounter++;
  if (engine == ENGINE_KINETREL) {
    stepKinetrel();
  } else {
    stepODE();
  }
  if (dustUsers > 0) updateDust();
}

void MechWorld::stepODE() {
  odeWorld->seedRandom();
  clearCollisionLists();
  odeWorld->step();
  odeWorld->updateFromODE();
  stepCallbacks.action(0);
}

void MechWorld::clearCollisionLists() {
  collidedBodies.clear();
  for (MechObject* body : bodies) body->clearCollisions();
}

void MechWorld::shuffleCollidedBodies() {
  RandomGenerator& random = getRandomGenerator();
  for (int i = collidedBodies.size() - 1; i > 0; i--) {
    int j = static_cast<int>(random.nextUnit() * (i + 1));
    std::swap(collidedBodies[i], collidedBodies[j]);
  }
}

void MechWorld::dustAddUser() {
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
    if (p.age > d.maxAge || p.alpha <= 0) {
      // The last particle takes its place and is updated in this same pass.
      if (i != dustCount - 1) p = dust[dustCount - 1];
      dustCount--;
    } else {
      i++;
    }
  }
}
