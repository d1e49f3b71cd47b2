// tests/sim/physics/mech_world_test.cpp - MechWorld: the body registry and its callbacks, surfaces, the step and the dust.
#include "sim/physics/mech_world.h"

#include "sim/world/fence_surface.h"
#include "sim/world/flat_surface.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/physics_engine_factory.h"
#include "tests/sim/lambda_callback.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Counts its own destruction.
struct CountedBody : MechObject {
  // The counter lives outside the body, so it can still be read after the body is gone; it must
  // outlive every body that refers to it.
  explicit CountedBody(int& deleted) : deleted(deleted) {}
  ~CountedBody() override { deleted++; }
  int& deleted;
};

TEST(MechWorld, InitialState) {
  MechWorld world;
  EXPECT_EQ(world.gravity, 1.0);
  // Starting at -1 makes the first step number 0.
  EXPECT_EQ(world.stepCounter, -1);
  EXPECT_EQ(world.waterLevel, -999);
  EXPECT_EQ(world.getEngineNumber(), PhysicsEngineFactory::DEFAULT_ENGINE);
  EXPECT_EQ(world.running, 0);
  // No dust storage exists until someone asks to show dust.
  EXPECT_EQ(world.getDust(), nullptr);
  EXPECT_EQ(world.getDustSettings().maxAge, 100);
}

// Registration and grid membership are separate: callbacks and the object list cover every body,
// while the grid takes those with a non-zero mask.
TEST(MechWorld, RegistryCallsItsCallbacksWithTheBody) {
  MechWorld world;
  std::vector<intptr_t> added, removed;
  world.addedCallbacks.add(new LambdaCallback([&](intptr_t body) { added.push_back(body); }));
  world.removedCallbacks.add(new LambdaCallback([&](intptr_t body) {
    // Still linked to the world while the callbacks run.
    EXPECT_EQ(reinterpret_cast<MechObject*>(body)->world, &world);
    removed.push_back(body);
  }));
  // createObject() makes and registers a body in one call, so it triggers the added callbacks just
  // as add() does.
  MechObject* a = world.createObject();
  MechObject* b = world.add(new MechObject());
  MechObject* quiet = new MechObject();
  quiet->setCollisionMasks(0, 0);
  world.add(quiet);
  EXPECT_EQ(a->world, &world);
  EXPECT_EQ(added, (std::vector<intptr_t>{reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b),
                                          reinterpret_cast<intptr_t>(quiet)}));
  // Only collidable bodies enter the grid; every body is registered.
  EXPECT_EQ(world.grid.getBoundedObjects().size(), 2);
  PtrListTempl<MechObject*> list;
  // The call fills the list and returns the number of bodies, in the order they were added.
  EXPECT_EQ(world.getObjects(list), 3);
  EXPECT_EQ(list[2], quiet);

  world.remove(b);
  EXPECT_EQ(removed, (std::vector<intptr_t>{reinterpret_cast<intptr_t>(b)}));
  EXPECT_EQ(b->world, nullptr);
  EXPECT_EQ(b->grid, nullptr);
  EXPECT_EQ(world.getObjectCount(), 2);
  // Removal closes the gap, so the index of a later body changes: quiet moves from 2 to 1. Don't
  // keep indices across a removal.
  EXPECT_EQ(world.getObject(1), quiet);
  delete b;
}

TEST(MechWorld, DeletesTheBodiesLeftAtItsEnd) {
  int deleted = 0;
  MechObject* taken = new CountedBody(deleted);
  {
    // The inner block ends the world's life before the counter is checked, so its destructor has
    // already run by then.
    MechWorld world;
    world.add(new CountedBody(deleted));
    world.add(new CountedBody(deleted));
    // add() returns the body it was given, which allows taking it out again in the same
    // expression.
    world.remove(world.add(taken));
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 2);
  delete taken;  // taken out before the end: its owner's to delete
}

TEST(MechWorld, SurfacesAreStaticGridObjectsInOrder) {
  MechWorld world;
  FlatSurface ground;
  FenceSurface fence(20);
  world.addSurface(&ground);
  world.addSurface(&fence);
  EXPECT_EQ(ground.world, &world);
  ASSERT_EQ(world.getSurfaceCount(), 2);
  EXPECT_EQ(world.getSurface(0), &ground);
  EXPECT_EQ(world.getSurface(1), &fence);
  // Removing a surface clears its world link and moves the later ones down, keeping their order.
  world.removeSurface(&ground);
  EXPECT_EQ(ground.world, nullptr);
  EXPECT_EQ(world.getSurfaceCount(), 1);
  EXPECT_EQ(world.getSurface(0), &fence);
}

TEST(MechWorld, StepCountsAndCallsTheStepCallbacks) {
  MechWorld world;
  std::vector<int> seen;
  // Each entry packs the step number and the callback argument. Values 0 and 10 mean the counter
  // has already advanced when callbacks run, and that the argument is 0.
  world.stepCallbacks.add(new LambdaCallback([&](intptr_t a) { seen.push_back(world.stepCounter * 10 + static_cast<int>(a)); }));
  world.step();
  world.step();
  EXPECT_EQ(world.stepCounter, 1);
  EXPECT_EQ(seen, (std::vector<int>{0, 10}));
}

// Users are counted: the first one creates the store, and particles are kept as long as at least
// one user remains.
TEST(MechWorld, DustNeedsAUser) {
  MechWorld world;
  EXPECT_FALSE(world.addDust(Pt3D(), Pt3D(), 1, 0.2f));
  world.dustAddUser();
  const MechWorld::Dust* store = world.getDust();
  ASSERT_NE(store, nullptr);
  world.dustAddUser();
  EXPECT_EQ(world.getDust(), store);  // later users do not reallocate
  EXPECT_TRUE(world.addDust(Pt3D(1, 2, 3), Pt3D(0.1, 0, 0), 1, 0.2f));
  EXPECT_TRUE(world.addDust(Pt3D(1, 2, 3), Pt3D(0.1, 0, 0), 1, 0.2f));
  EXPECT_EQ(store[1].serial, store[0].serial + 1);
  // One of the two users is still there, so both particles must survive this call.
  world.dustRemoveUser();
  EXPECT_EQ(world.getDustCount(), 2);
  world.dustRemoveUser();
  EXPECT_EQ(world.getDustCount(), 0);  // the last user leaving drops the particles
  EXPECT_EQ(world.getDust(), store);   // the store stays
  // The number of users may exceed the particle capacity, which stays the same however many there
  // are.
  for (int i = 0; i < MechWorld::DUST_CAPACITY + 1; i++) world.dustAddUser();
  int stored = 0;
  while (world.addDust(Pt3D(), Pt3D(), 1, 1)) stored++;
  EXPECT_EQ(stored, MechWorld::DUST_CAPACITY);
  world.clearDust();
  EXPECT_EQ(world.getDustCount(), 0);
}

TEST(MechWorld, DustMovesFadesAndDies) {
  MechWorld world;
  world.gravity = 2;
  world.step();  // without a user nothing is kept or moved
  world.dustAddUser();
  // Alpha drops by 0.01 per update, so starting from 2 leaves about 1 after 100 updates. The
  // particle therefore dies of age, not of fading.
  world.addDust(Pt3D(0, 0, 1), Pt3D(0.1, 0.2, 0.3), 2, 0.2f);  // alpha stays positive
  world.step();
  const MechWorld::Dust& d = world.getDust()[0];
  EXPECT_DOUBLE_EQ(d.x, 0.1);
  EXPECT_DOUBLE_EQ(d.y, 0.2);
  // The height gains the full velocity and loses 0.005 × gravity: 1 + 0.3 - 0.01 = 1.29. The cast
  // matches the float precision of the fall.
  EXPECT_DOUBLE_EQ(d.z, 1 + 0.3 - static_cast<float>(0.005 * 2));
  // Velocity decays after the position has used it, which is why x moved by the full 0.1.
  EXPECT_DOUBLE_EQ(d.vx, 0.1 * 0.95f);
  EXPECT_FLOAT_EQ(d.size, 0.22f);
  EXPECT_FLOAT_EQ(d.alpha, 1.99f);
  EXPECT_EQ(d.age, 1);
  // Seen for 100 updates in all.
  for (int i = 1; i < 100; i++) world.step();
  EXPECT_EQ(world.getDustCount(), 1);
  world.step();
  EXPECT_EQ(world.getDustCount(), 0);

  // A faint particle dies when its alpha runs out, after about 5 updates.
  world.addDust(Pt3D(), Pt3D(), 0.05f, 0.2f);
  int updates = 0;
  // The limit of 10 keeps the loop finite if the particle never fades out.
  while (world.getDustCount() > 0 && updates < 10) {
    world.step();
    updates++;
  }
  // 0.05 / 0.01 gives 5 updates, but float rounding can leave a tiny remainder that lasts for a
  // sixth.
  EXPECT_GE(updates, 5);
  EXPECT_LE(updates, 6);
}

TEST(MechWorld, ADyingParticleIsReplacedByTheLastOneInTheSamePass) {
  MechWorld world;
  world.dustAddUser();
  world.addDust(Pt3D(0, 0, 0), Pt3D(), 0.005f, 1);  // dies in the next update
  world.addDust(Pt3D(5, 0, 0), Pt3D(1, 0, 0), 1, 1);
  world.addDust(Pt3D(9, 0, 0), Pt3D(1, 0, 0), 1, 1);
  // Serials identify particles, because their index in the store changes when another one dies.
  int lastSerial = world.getDust()[2].serial;
  // The first particle falls from 0.005 to below zero and dies. The last one takes slot 0, which
  // must be processed again in this pass; otherwise its x would stay at 9 instead of reaching 10.
  world.step();
  ASSERT_EQ(world.getDustCount(), 2);
  EXPECT_EQ(world.getDust()[0].serial, lastSerial);
  EXPECT_DOUBLE_EQ(world.getDust()[0].x, 10);  // moved into place and updated once
  EXPECT_DOUBLE_EQ(world.getDust()[1].x, 6);
  // Removing the last particle moves nothing.
  world.addDust(Pt3D(0, 0, 0), Pt3D(), 0.005f, 1);
  // The dying particle is now itself the last, so the count just drops and slot 0 keeps its
  // particle.
  world.step();
  ASSERT_EQ(world.getDustCount(), 2);
  EXPECT_EQ(world.getDust()[0].serial, lastSerial);
}

}  // namespace
