// tests/sim/physics/ode_library_test.cpp - the ODE library: started once for every ODE world of every thread.
#include "sim/physics/ode_library_internal.h"

#include <ode/error.h>
#include <ode/misc.h>

#include "sim/physics/creat_mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine_factory.h"
#include "sim/world/world.h"
#include "tests/model/model_test_support.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace {

// A ball dropped on the flat ground of a new ODE world, after the worlds before it were deleted.
bool dropBallsOneWorldAfterAnother(int worlds) {
  bool landed = true;
  for (int w = 0; w < worlds; w++) {
    MechWorld mech;
    mech.setEngine(PhysicsEngineFactory::ENGINE_ODE);
    World settings(mech);
    std::unique_ptr<Model> model = modelFromF0("p:5,5,1\n");
    CreatMechObject ball(*model);
    mech.add(&ball);
    for (int i = 0; i < 40; i++) mech.step();  // collisions need the thread's own ODE data
    landed = landed && ball.getPart(0)->lastContactStep >= 0;
    mech.remove(&ball);
  }
  return landed;
}

TEST(ODELibrary, StartsOnceForManyWorldsInManyThreads) {
  ASSERT_TRUE(dropBallsOneWorldAfterAnother(3));
  std::atomic<int> landings{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&landings] {
      if (dropBallsOneWorldAfterAnother(3)) landings++;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(landings.load(), 4);
  EXPECT_EQ(ODELibrary::getStartCount(), 1);
}

class ODELibraryInSimulators : public SimulatorFiles {};

// Every Simulator makes an ODE engine for its settings; one after another they share the one start.
TEST_F(ODELibraryInSimulators, StartsOnceForSimulatorsMadeAndDeleted) {
  for (int round = 0; round < 3; round++) {
    makeSimulator();
    eval("World.simtype=1; Populations[0].add(\"//0\\np:5,5,1\\n\");");
    for (int i = 0; i < 10; i++) simulator->step();
    EXPECT_EQ(simulator->getMechWorld().getObjectCount(), 1) << log.text();
    simulator.reset();
  }
  EXPECT_EQ(ODELibrary::getStartCount(), 1);
}

// ODE's own draws (dRandInt, called inside the library) follow the calling
// thread's seed, even while another thread seeds and draws in between.
TEST(ODELibrary, EachThreadHasItsOwnODESeed) {
  dRandSetSeed(7);
  std::vector<int> expected;
  for (int k = 0; k < 5; k++) expected.push_back(dRandInt(1000));
  std::latch seeded(1), drawn(1);
  std::vector<int> got;
  std::thread first([&] {
    dRandSetSeed(7);
    seeded.count_down();
    drawn.wait();
    EXPECT_EQ(dRandGetSeed(), 7u);
    for (int k = 0; k < 5; k++) got.push_back(dRandInt(1000));
  });
  std::thread second([&] {
    seeded.wait();
    dRandSetSeed(99);
    for (int k = 0; k < 5; k++) dRandInt(1000);
    drawn.count_down();
  });
  first.join();
  second.join();
  EXPECT_EQ(got, expected);
}

// An error inside ODE is logged and ends only the ODE calls that met it, not the process.
TEST(ODELibrary, AnODEErrorIsLoggedAndReturnsFalse) {
  LogCapture log;
  ODELibrary::acquire();
  EXPECT_FALSE(ODELibrary::run([] { dDebug(3, "bad thing %d", 5); }));
  EXPECT_FALSE(ODELibrary::run([] { dError(4, "worse"); }));
  EXPECT_TRUE(ODELibrary::run([] { dMessage(6, "just so"); }));
  ODELibrary::release();
  EXPECT_TRUE(log.has("ODELibrary", "run", LOG_ERROR, "ODE error 3: bad thing 5")) << log.text();
  EXPECT_TRUE(log.has("ODELibrary", "run", LOG_ERROR, "ODE error 4: worse")) << log.text();
  EXPECT_TRUE(log.has("ODELibrary", "run", LOG_WARN, "ODE message 6: just so")) << log.text();
}

}  // namespace
