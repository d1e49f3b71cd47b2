// tests/sim/world/world_test.cpp - World: the setters, rebuilding the ground, the grid and the fence, and the change callbacks.
#include "sim/world/world.h"

#include "foundation/log/log.h"
#include "sim/world/block_surface.h"
#include "sim/world/ff_surface.h"
#include "sim/world/map_surface.h"
#include "sim/physics/mech_world.h"
#include "tests/sim/lambda_callback.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The world is given the MechWorld, so mech is declared first: it is built before the world and
// destroyed after it. The callback is added in the constructor body, when the world is already
// complete, so changes starts empty and holds only what a test itself causes.
struct WorldFixture : ::testing::Test {
  WorldFixture() {
    world.changeCallbacks.add(new LambdaCallback([this](intptr_t mask) { changes.push_back(static_cast<int>(mask)); }));
  }
  MechWorld mech;
  World world{mech};
  std::vector<int> changes;
};

TEST_F(WorldFixture, ConstructionBuildsAFlatFencedWorld) {
  EXPECT_EQ(world.getType(), World::TYPE_FLAT);
  EXPECT_EQ(world.getSize(), 20);
  EXPECT_EQ(world.getBoundaries(), World::BOUNDARIES_FENCE);
  EXPECT_EQ(world.rndcollisions, 1);
  // The order matters as well as the count: the ground is laid first and the fence second.
  ASSERT_EQ(mech.getSurfaceCount(), 2);
  EXPECT_EQ(mech.getSurface(0), world.getSurface());
  EXPECT_EQ(mech.getSurface(1), world.getFence());
  EXPECT_NE(dynamic_cast<FFSurface*>(world.getSurface()), nullptr);
  EXPECT_EQ(world.getSurface()->boxLow, Pt3D(0, 0, -10));
  EXPECT_EQ(world.getSurface()->boxHigh, Pt3D(20, 20, 10));
  EXPECT_EQ(world.getFence()->size, 20);
  EXPECT_EQ(mech.waterLevel, -1);
  Pt3D low, high;
  world.getBounds(low, high);
  EXPECT_EQ(high, Pt3D(20, 20, 0));
}

TEST_F(WorldFixture, SettersReportAndAnnounceOnlyRealChanges) {
  struct Case {
    const char* field;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    int (*set)(World&);
    int mask;
  };
  const Case cases[] = {
      {"type", [](World& w) { return w.setType(World::TYPE_BLOCKS); }, World::CHANGE_TYPE},
      {"map", [](World& w) { return w.setMap(SString("m 2 2 5678")); }, World::CHANGE_MAP},
      {"size", [](World& w) { return w.setSize(50); }, World::CHANGE_SIZE},
      {"water", [](World& w) { return w.setWaterLevel(3); }, World::CHANGE_WATER},
      {"boundaries", [](World& w) { return w.setBoundaries(World::BOUNDARIES_TELEPORT); }, World::CHANGE_BOUNDARIES},
      {"engine", [](World& w) { return w.setEngine(1); }, World::CHANGE_TYPE},
  };
  // The world is not reset between cases, so each setter starts from what the earlier ones left.
  // By the time the map is set the type is already blocks, and each value in the table has to
  // differ from the current one or the first call would return 0.
  for (const Case& c : cases) {
    changes.clear();
    EXPECT_EQ(c.set(world), PSET_CHANGED) << c.field;
    EXPECT_EQ(changes, std::vector<int>{c.mask}) << c.field;
    // Remembers the ground made by the first call. The second call with the same value must return
    // 0, leave this pointer in place and add no entry to changes.
    ZyloSurface* built = world.getSurface();
    EXPECT_EQ(c.set(world), 0) << c.field;  // the same value again
    EXPECT_EQ(world.getSurface(), built) << c.field << ": not rebuilt";
    EXPECT_EQ(changes.size(), 1u) << c.field;
  }
  // Gravity and the network speed always report a change.
  changes.clear();
  EXPECT_EQ(world.setGravity(1), PSET_CHANGED);
  EXPECT_EQ(world.setGravity(1), PSET_CHANGED);
  EXPECT_EQ(mech.gravity, 1);
  EXPECT_EQ(world.setNNSpeed(2.5), PSET_CHANGED);
  EXPECT_EQ(world.setNNSpeed(2.5), PSET_CHANGED);
  EXPECT_EQ(world.getNNSpeed(), 2.5);
  // These two setters return PSET_CHANGED each time, yet they do not run the change callbacks;
  // triggerChange() is what announces by hand.
  EXPECT_TRUE(changes.empty());
  world.triggerChange();
  EXPECT_EQ(changes, std::vector<int>{World::CHANGE_MANUAL});
}

TEST_F(WorldFixture, WaterLevelMovesWithoutRebuilding) {
  ZyloSurface* ground = world.getSurface();
  world.setWaterLevel(7.5);
  EXPECT_EQ(mech.waterLevel, 7.5);
  EXPECT_EQ(world.getSurface(), ground);
}

TEST_F(WorldFixture, TypeChoosesTheGroundAndARejectedMapFallsBack) {
  world.setType(World::TYPE_HEIGHT_FIELD);
  EXPECT_NE(dynamic_cast<MapSurface*>(world.getSurface()), nullptr);
  // One user vertex and a border of one on each side give 1 + 2 = 3.
  EXPECT_EQ(world.getSurface()->getMapXSize(), 3);  // the empty map fell back to "m 1 1 5"
  world.setType(World::TYPE_BLOCKS);
  EXPECT_NE(dynamic_cast<BlockSurface*>(world.getSurface()), nullptr);
  {
    LogCapture log;
    world.setMap(SString("m 2 2 555"));
    EXPECT_TRUE(log.has("BlockSurface", "setMap", LOG_ERROR, "Not enough items"));
  }
  // The world keeps the text as it was set, even though the ground was built from the fallback
  // map.
  EXPECT_EQ(world.getMap(), SString("m 2 2 555"));
  // The fallback has one block and a border of two on each side, 1 + 4 = 5. An accepted 2 by 2 map
  // would have been 6 wide, so this number tells the two apart.
  EXPECT_EQ(world.getSurface()->getMapXSize(), 5);
  EXPECT_EQ(world.getSurface()->getHeight(10, 10), 0);
  world.setType(7);  // no such type: no ground, but the grid and fence are still laid
  EXPECT_EQ(world.getSurface(), nullptr);
  EXPECT_EQ(mech.getSurfaceCount(), 1);
}

TEST_F(WorldFixture, TheGridFollowsTheSize) {
  struct Case {
    double size;
    int cells;
  };
  // The number of cells across follows the size only within limits: 35 gives 3, while 10 and 20
  // both give 2, and 200 and 10000 both give 8. The four layers in height do not depend on the
  // size.
  for (Case c : {Case{20, 2}, Case{10, 2}, Case{35, 3}, Case{200, 8}, Case{10000, 8}}) {
    world.setSize(c.size);
    mech.grid.refresh();
    EXPECT_EQ(mech.grid.getNX(), c.cells) << c.size;
    EXPECT_EQ(mech.grid.getNY(), c.cells) << c.size;
    EXPECT_EQ(mech.grid.getNZ(), 4) << c.size;
    // The grid reaches 2 beyond the world on each side, so a size of 35 spans -2 to 37 in x and y.
    // Its vertical range stays at -9 to 10.
    EXPECT_EQ(mech.grid.getLow(), Pt3D(-2, -2, -9)) << c.size;
    EXPECT_EQ(mech.grid.getHigh(), Pt3D(c.size + 2, c.size + 2, 10)) << c.size;
  }
}

TEST_F(WorldFixture, BoundariesBuildTheFenceAfterTheGround) {
  // Each pass starts with the fence up, from the constructor or from the end of the pass before,
  // so both ways of removing it and putting it back are covered.
  for (int boundaries : {World::BOUNDARIES_NONE, World::BOUNDARIES_TELEPORT}) {
    world.setBoundaries(boundaries);
    EXPECT_EQ(world.getFence(), nullptr);
    ASSERT_EQ(mech.getSurfaceCount(), 1);
    EXPECT_EQ(mech.getSurface(0), world.getSurface());
    world.setBoundaries(World::BOUNDARIES_FENCE);
    ASSERT_EQ(mech.getSurfaceCount(), 2);
    EXPECT_EQ(mech.getSurface(0), world.getSurface());
    EXPECT_EQ(mech.getSurface(1), world.getFence());
  }
}

TEST_F(WorldFixture, RebuildingClearsTheDust) {
  mech.dustAddUser();
  mech.addDust(Pt3D(), Pt3D(), 1, 1);
  // The size has to differ from the initial 20: setting an equal value returns early without a
  // rebuild, and the dust would not be tested.
  world.setSize(30);
  EXPECT_EQ(mech.getDustCount(), 0);
}

TEST(World, DestructionTakesTheSurfacesAway) {
  MechWorld mech;
  {
    // The inner scope ends the world while mech is still alive, so the count can be read after the
    // destructor has run.
    World world(mech);
    EXPECT_EQ(mech.getSurfaceCount(), 2);
  }
  EXPECT_EQ(mech.getSurfaceCount(), 0);
}

}  // namespace
