// tests/sim/scripts/world_script_test.cpp - the World and WorldMap script objects of a Simulator.
#include "sim/simulator/simulator.h"

#include "foundation/log/log.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using WorldScript = SimulatorFiles;

// Comparing as text covers vectors and null as well as numbers, and a failure prints both sides
// readably.
std::string text(const ExtValue& v) { return v.getString().c_str(); }

TEST_F(WorldScript, ScaledBlockMapHeights) {
  makeSimulator();
  // Block 5 is height 0, so 6 stands for 1, and the scaling *2+1 makes it 1*2+1 = 3.
  EXPECT_EQ(eval("World.wrldtyp=1; World.wrldmap=\"m*2+1 1 1 6\"; return WorldMap.getHeight(10,10);").getDouble(), 3);
  // The size covers more than the single cell written in the text: a one-cell block map reports 5,
  // while a one-cell map of type 2 reports 3.
  EXPECT_EQ(eval("return WorldMap.xsize;").getInt(), 5);
  EXPECT_EQ(eval("return WorldMap.ysize;").getInt(), 5);
}

TEST_F(WorldScript, RejectedMapsFallBackAndKeepTheirText) {
  makeSimulator();
  // A 2 by 2 map needs four cells and the text has three. The map in use becomes the one-cell
  // fallback, but the setting still returns what was written, so a script can correct it.
  eval("World.wrldtyp=1; World.wrldmap=\"m 2 2 555\";");
  EXPECT_TRUE(log.has("BlockSurface", "setMap", LOG_ERROR, "Not enough items")) << log.text();
  EXPECT_EQ(text(eval("return World.wrldmap;")), "m 2 2 555");
  EXPECT_EQ(eval("return WorldMap.xsize;").getInt(), 5);  // "m 1 1 5"
  EXPECT_EQ(eval("return WorldMap.getHeight(10,10);").getDouble(), 0);

  eval("World.wrldtyp=2; World.wrldmap=\"M 2 2 1.5 - 3 4\";");
  EXPECT_TRUE(log.has("MapSurface", "setMap", LOG_ERROR, "Invalid item: \"-\"")) << log.text();
  // Unlike the faults above, a bad scaling expression does not discard the map: it is reported and
  // the cells are used unscaled.
  eval("World.wrldmap=\"mq 1 1 5\";");
  EXPECT_TRUE(log.has("Surface", "setMap", LOG_ERROR, "invalid scaling expression: \"q\"")) << log.text();
  EXPECT_EQ(eval("return WorldMap.xsize;").getInt(), 3);
  // Cell 9 tells the two outcomes apart: the map itself gives 9-5 = 4, the flat fallback would
  // give 0.
  eval("World.wrldmap=\"mq 1 1 9\";");
  EXPECT_EQ(eval("return WorldMap.getHeight(10,10);").getDouble(), 4);  // factor 1, offset 0
}

TEST_F(WorldScript, IntersectOnTheFlatWorld) {
  makeSimulator();
  // The result holds the point hit and then the distance: from height 10 straight down to the
  // ground is 10. The same ray pointing up meets nothing and gives null.
  EXPECT_EQ(text(eval("return WorldMap.intersect([5,5,10],[0,0,-1]);")), "[5.0,5.0,0.0,10.0]");
  EXPECT_EQ(text(eval("return WorldMap.intersect([5,5,10],[0,0,1]);")), "null");
  // The direction's length does not matter: with -3 the distance is still 10, not 10/3.
  EXPECT_EQ(text(eval("return WorldMap.intersect([5,5,10],[0,0,-3],100);")), "[5.0,5.0,0.0,10.0]");
  // The limit is compared with that distance, and 9.5 falls short of 10.
  EXPECT_EQ(text(eval("return WorldMap.intersect([5,5,10],[0,0,-1],9.5);")), "null");
  // A missing third coordinate counts as 0, so the ray starts on the ground and the distance is 0.
  EXPECT_EQ(text(eval("var p=[5,5]; return WorldMap.intersect(p,[0,0,-1]);")), "[5.0,5.0,0.0,0.0]");
  EXPECT_EQ(text(eval("return WorldMap.intersect(5,[0,0,-1]);")), "null");
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Vector object expected")) << log.text();
}

TEST_F(WorldScript, RandomMapsRepeat) {
  makeSimulator();
  // Samples x and y at 1, 4, 7, up to 19, which is 7*7 = 49 heights in one string. Comparing these
  // strings compares the terrain without access to its cells.
  const char* heights =
      "var s=\"\"; for (var x=1; x<20; x+=3) for (var y=1; y<20; y+=3) s+=WorldMap.getHeight(x,y)+\",\"; return s;";
  // The last number selects the terrain: 7 and 8 must differ, and going back to 7 must give the
  // first one again.
  eval("World.wrldtyp=2; World.wrldmap=\"r 4 4 7\";");
  std::string first = text(eval(heights));
  eval("World.wrldmap=\"r 4 4 8\";");
  EXPECT_NE(text(eval(heights)), first);
  eval("World.wrldmap=\"r 4 4 7\";");
  EXPECT_EQ(text(eval(heights)), first);
  // Leaving the type and returning builds the map anew from the unchanged text, which must not
  // draw new heights.
  eval("World.wrldtyp=1; World.wrldtyp=2;");
  EXPECT_EQ(text(eval(heights)), first);
}

TEST_F(WorldScript, SettersReportChangesOnlyForNewValues) {
  makeSimulator();
  // Param.set's result: 2 changed, 0 unchanged.
  struct Case {
    const char* field;
    const char* value;
    // The exact result of setting the same value a second time. It is 2 for wrldg and nnspeed,
    // which report a change even then.
    int again;
  };
  const Case cases[] = {
      {"wrldtyp", "1", 0},   {"wrldsiz", "30.0", 0}, {"wrldmap", "\"m 1 1 7\"", 0}, {"wrldwat", "2.0", 0},
      {"wrldbnd", "2", 0},   {"simtype", "1", 0},    {"rndcollisions", "0", 0},      {"wrldg", "2.0", 2},
      {"nnspeed", "3.0", 2},
  };
  Simulator& sim = *simulator;
  Param& world = sim.getWorld().getParam();
  for (const Case& c : cases) {
    int index = world.findId(c.field);
    // Stops the test for an unknown name, because a negative index must not reach the setter.
    ASSERT_GE(index, 0) << c.field;
    // The script evaluates the literal, so the setter gets a value of the type a script would
    // pass: integer, double or string.
    ExtValue value = eval((std::string("return ") + c.value + ";").c_str());
    // The first set may carry further flags, so only the changed bit is tested; the repeat below
    // is compared exactly.
    EXPECT_EQ(world.setExtValue(index, value) & PSET_CHANGED, PSET_CHANGED) << c.field;
    EXPECT_EQ(world.setExtValue(index, value), c.again) << c.field;
    EXPECT_EQ(text(eval((std::string("return World.") + c.field + ";").c_str())), text(value)) << c.field;
  }
  // Checks that two of the settings got past the parameter table: simtype 1 chose the engine and
  // wrldg 2.0 became the gravity of the physics world.
  EXPECT_EQ(sim.getMechWorld().getEngineNumber(), 1);
  EXPECT_EQ(sim.getMechWorld().gravity, 2);
}

TEST_F(WorldScript, MapCellsCanBeChangedInPlace) {
  makeSimulator();
  EXPECT_EQ(text(eval("return WorldMap.getMap(2,2);")), "null");  // flat world: no cell
  eval("World.wrldtyp=1; World.wrldmap=\"m 1 1 5\";");
  // c refers to the map's own cell, so the write is seen by the height query in the next
  // statement.
  EXPECT_EQ(eval("var c=WorldMap.getMap(2,2); c.z=4; return c.z;").getDouble(), 4);
  EXPECT_EQ(eval("return WorldMap.getHeight(10,10);").getDouble(), 4);
  // Coordinates outside the map are not refused: (-3,99) reaches the same cell as (0,0) on this
  // one-cell map.
  EXPECT_EQ(eval("var c=WorldMap.getMap(-3,99); c.type=2; return WorldMap.getMap(0,0).type;").getInt(), 2);
  eval("World.wrldtyp=2;");
  EXPECT_EQ(eval("var c=WorldMap.getMap(1,1); c.z=2.5; return WorldMap.getHeight(10,10);").getDouble(), 2.5);
}

TEST_F(WorldScript, StartUpResetsTheTableDefaults) {
  Simulator& sim = makeSimulator();
  // The reset's table default (no boundaries) replaces the constructor's fence.
  EXPECT_EQ(eval("return World.wrldbnd;").getInt(), 0);
  EXPECT_EQ(sim.getWorld().getFence(), nullptr);
  // The one surface is the ground. Switching the boundaries on adds the fence behind it, at index
  // 1.
  EXPECT_EQ(sim.getMechWorld().getSurfaceCount(), 1);
  EXPECT_EQ(eval("World.wrldbnd=1; return World.wrldbnd;").getInt(), 1);
  EXPECT_EQ(sim.getMechWorld().getSurface(1), sim.getWorld().getFence());
  // Each value differs from its default, so the checks after the reset cannot pass by chance.
  eval("World.wrldtyp=2; World.wrldsiz=40; World.wrldwat=5; World.nnspeed=4;");
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(eval("return World.wrldtyp;").getInt(), 0);
  EXPECT_EQ(eval("return World.wrldsiz;").getDouble(), 20);
  EXPECT_EQ(eval("return World.wrldwat;").getDouble(), -1);
  EXPECT_EQ(eval("return World.nnspeed;").getDouble(), 1);
  EXPECT_EQ(eval("return World.wrldbnd;").getInt(), 0);
  EXPECT_EQ(eval("return Simulator.world.wrldsiz;").getDouble(), 20);
  // Out-of-range values are clamped before the setter sees them.
  EXPECT_EQ(eval("World.wrldsiz=5; return World.wrldsiz;").getDouble(), 10);
}

TEST_F(WorldScript, TheWorldIsPartOfTheSimulatorsObjects) {
  Simulator& sim = makeSimulator();
  MutableParamList& params = sim.getSimParams();
  // Simulator, ExpProperties, ExpState, then World.
  ASSERT_GE(params.getMemberCount(), 4);
  EXPECT_EQ(params.getMember(2)->mutableParam, &sim.getExpState());
  EXPECT_EQ(params.getMember(3)->param, &sim.getWorld().getParam());
  EXPECT_EQ(eval("Simulator.world.wrldwat = 3; return World.wrldwat;").getDouble(), 3);
  // Compares just the beginning, as the rest of an object's text is not fixed.
  EXPECT_EQ(text(eval("return Simulator.world;")).rfind("<World object", 0), 0u);
  // The running flag of the physics world follows the simulation.
  EXPECT_EQ(sim.getMechWorld().running, 0);
  eval("Simulator.start();");
  EXPECT_EQ(sim.getMechWorld().running, 1);
  eval("Simulator.stop();");
  EXPECT_EQ(sim.getMechWorld().running, 0);
}

}  // namespace
