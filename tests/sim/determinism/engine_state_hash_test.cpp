// tests/sim/determinism/engine_state_hash_test.cpp - a fixed scene stepped by each physics engine ends in a recorded state.
#include "sim/simulator/simulator.h"

#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <string>

namespace {

class Determinism : public SimulatorScripts {
 protected:
  // Three creatures whose muscles follow an oscillator, dropped on a block ground from a fixed seed.
  void buildScene(int engine) {
    eval(("World.simtype=" + std::to_string(engine) + ";").c_str());
    eval("World.wrldtyp=1; World.wrldmap=\"M 3 3 0 1 0 1 2 1 0 1 0\"; Math.seed=12345;");
    for (int i = 0; i < 3; i++) eval("Populations[0].add(\"X[Sin]X[|,-1:1]X(X[|,-2:1],X[|,-3:-1])\");");
    ASSERT_EQ(simulator->getMechWorld().getObjectCount(), 3) << log.text();
  }
  // The whole simulator's step: neurons, muscles, collisions, physics.
  void steps(int n) {
    for (int i = 0; i < n; i++) simulator->step();
  }
  uint32_t stateHash() {
    MechWorld& world = simulator->getMechWorld();
    uint32_t h = 2166136261u;
    for (int i = 0; i < world.getObjectCount(); i++) h = (h ^ world.getObject(i)->getStateChecksum()) * 16777619u;
    return h;
  }
  // The hashes after 1000 and 2000 steps differ (the creatures still move); the last one is returned.
  uint32_t hashOfMovingScene(int engine) {
    buildScene(engine);
    steps(1000);
    uint32_t middle = stateHash();
    steps(1000);
    uint32_t end = stateHash();
    EXPECT_NE(middle, end);
    return end;
  }
};

TEST_F(Determinism, KinetrelEndsInTheRecordedState) { EXPECT_EQ(hashOfMovingScene(0), 2954081068u); }

TEST_F(Determinism, OdeEndsInTheRecordedState) { EXPECT_EQ(hashOfMovingScene(1), 1850915908u); }

}  // namespace
