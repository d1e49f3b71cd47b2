// tests/sim/population/population_step_test.cpp - the population step: physics, collision handlers, networks, sampling, kills.
#include "sim/population/live_library.h"

#include "foundation/log/log.h"
#include "neuro/neuro_impl.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Drives the simulator by script statements and reads the outcome back as numbers, text or log
// entries. Handlers under test report by printing, which printed() collects.
class PopulationStep : public SimulatorScripts {
 protected:
  void steps(int n) {
    for (int i = 0; i < n; i++) simulator->step();
  }
  double number(const char* statement) { return eval(statement).getDouble(); }
  // Loads a definition with these functions.
  void define(const std::string& code) {
    // The definition is written before it is selected, since the assignment loads it by name.
    writeExpdef("t", code);
    eval("Simulator.expdef=\"t\";");
  }
  // The texts printed by scripts since the last call.
  std::vector<std::string> printed() {
    std::vector<std::string> lines;
    // Starts at the remembered log position, so a call returns only what came after the previous
    // one. Tests also call it just before stepping and drop the result, to discard output from
    // their own set-up.
    for (size_t i = seen; i < log.entries().size(); i++)
      if (log.entries()[i].object == "Script") lines.push_back(log.entries()[i].text);
    seen = log.entries().size();
    return lines;
  }
  size_t seen = 0;
};

using Lines = std::vector<std::string>;

TEST_F(PopulationStep, ACreatureFallsStepByStepAndComesToRest) {
  eval("Populations[0].add(\"//0\\np:3,3,5\\n\");");
  double v = 0, z = 5;
  for (int step = 1; step <= 3; step++) {
    steps(1);
    // The velocity is updated first and the position then moves by the new velocity. From rest, v
    // goes -0.00495, -0.0098505, -0.014701995, the last being the value checked after the loop.
    v = (v - 0.005 * 1.0) * 0.99;  // gravity 1 on a part of mass 1, then the damping
    z += v;
    EXPECT_DOUBLE_EQ(number("return Populations[0][0].getMechPart(0).vz;"), v) << step;
    EXPECT_DOUBLE_EQ(number("return Populations[0][0].getMechPart(0).z;"), z) << step;
  }
  EXPECT_DOUBLE_EQ(v, -0.014701995);
  steps(3000);
  // At rest, sunk until the surface spring carries the weight: 0.5 × depth = 0.005.
  EXPECT_NEAR(number("return Populations[0][0].getMechPart(0).z;"), -0.01, 1e-9);
  EXPECT_NEAR(number("return Populations[0][0].getMechPart(0).vz;"), 0, 1e-12);
  // A fall onto flat ground must add no sideways motion, so x is compared exactly.
  EXPECT_EQ(number("return Populations[0][0].getMechPart(0).x;"), 3);
}

TEST_F(PopulationStep, TwoCreaturesAtOnePointArePushedApart) {
  eval("Populations[0].add(\"//0\\np:5,5,5\\n\"); Populations[0].add(\"//0\\np:5,5,5\\n\");");
  steps(1);
  // Coinciding centres define no direction to separate in, yet the push must not vanish: the first
  // body goes toward negative x and y, the second toward positive x. After the 0.99 damping the
  // speed is 1.1484.
  EXPECT_DOUBLE_EQ(number("return Populations[0][0].getMechPart(0).vx;"), -1.16 * 0.99);
  EXPECT_DOUBLE_EQ(number("return Populations[0][1].getMechPart(0).vx;"), 1.16 * 0.99);
  EXPECT_DOUBLE_EQ(number("return Populations[0][0].getMechPart(0).vy;"), -1.16 * 0.99);
}

TEST_F(PopulationStep, HighMaskBitsCallTheCollisionHandlersInsteadOfPushing) {
  define("function onLivecreaturesCollision() {\n"
         "  Simulator.print(\"hit \" + Collision.Creature1.population.name + \" \" +"
         " (Collision.MechPart1.x == Collision.Creature1.getMechPart(0).x) + \" \" + (Collision.Part1 != null));\n"
         "}\n"
         "function onLivecreaturesCrCollision() {\n"
         "  Simulator.print(\"cr \" + (CrCollision.Creature1 != CrCollision.Creature2));\n"
         "}\n");
  struct Case {
    int mask;
    bool pushed;
    bool handled;
  };
  // Low mask bits push and bits from 16 up call the handlers. 0x10000 therefore only reports, 1
  // only pushes, and 0x10001 does both.
  for (const Case& c : {Case{0x10000, false, true}, Case{0x10001, true, true}, Case{1, true, false}}) {
    eval("Populations[0].clear();");
    SString masks;
    masks.sprintf("Populations[0].selfmask=%d; Populations[0].othermask=%d;"
                  "Populations[0].add(\"//0\\np:5,5,5\\n\"); Populations[0].add(\"//0\\np:5,5,5\\n\");",
                  c.mask, c.mask);
    eval(masks.c_str());
    printed();
    steps(1);
    // Gravity acts on z alone, so a sideways velocity can come only from the push.
    EXPECT_EQ(number("return Populations[0][0].getMechPart(0).vx;") != 0, c.pushed) << c.mask;
    Lines lines = printed();
    if (!c.handled) {
      EXPECT_TRUE(lines.empty()) << c.mask;
      continue;
    }
    // Each body reports its own contact: one creature-pair and one part-pair event each.
    std::sort(lines.begin(), lines.end());
    // The 1s are true comparisons: the two creatures differ, MechPart1 belongs to Creature1, and
    // Part1 is set. The lines are sorted first because the order of events is not part of this
    // check.
    EXPECT_EQ(lines, (Lines{"cr 1", "cr 1", "hit Live creatures 1 1", "hit Live creatures 1 1"})) << c.mask;
  }
  // Outside a running handler the event objects name nothing.
  EXPECT_EQ(text("return [Collision.Creature1, Collision.Creature2, Collision.MechPart1, Collision.Part2,"
                 " CrCollision.Creature1, CrCollision.Creature2];"),
            "[null,null,null,null,null,null]");
  // The event objects must also name nothing once the creatures of the last contacts are deleted.
  eval("Populations[0].clear();");
  EXPECT_EQ(text("return [Collision.Creature1, CrCollision.Creature2];"), "[null,null]");
}

TEST_F(PopulationStep, UnderODEHighMaskBitsRecordContactsForTheHandlersWithoutTouching) {
  define("function onLivecreaturesCollision() { Simulator.print(\"hit\"); }\n");
  eval("World.simtype=1;");
  struct Case {
    int mask;
    bool pushed;
  };
  // The second part sits at x = 5.1, overlapping the first without coinciding with it, so the
  // contact has a direction along x for the velocity check to see.
  for (const Case& c : {Case{0x10000, false}, Case{0x10001, true}}) {
    eval("Populations[0].clear();");
    SString masks;
    masks.sprintf("Populations[0].selfmask=%d; Populations[0].othermask=%d;"
                  "Populations[0].add(\"//0\\np:5,5,5\\n\"); Populations[0].add(\"//0\\np:5.1,5,5\\n\");",
                  c.mask, c.mask);
    eval(masks.c_str());
    printed();
    steps(1);
    EXPECT_EQ(number("return Populations[0][0].getMechPart(0).vx;") != 0, c.pushed) << c.mask;
    // Only the presence of an event is required here, since the number of contacts is left to the
    // engine.
    EXPECT_FALSE(printed().empty()) << c.mask;
  }
}

// Each body would report the contact, giving two events. The handler for the first kills the other
// creature, so the second event, which involves a dead creature, must be dropped: one line is
// printed and one creature remains.
TEST_F(PopulationStep, AKilledCreatureIsSkippedByTheRestOfTheDispatch) {
  define("function onLivecreaturesCollision() {\n"
         "  Simulator.print(\"hit\"); Populations[0].kill(Collision.Creature2);\n"
         "}\n");
  eval("Populations[0].selfmask=65536; Populations[0].othermask=65536;"
       "Populations[0].add(\"//0\\np:5,5,5\\n\"); Populations[0].add(\"//0\\np:5,5,5\\n\");");
  printed();
  steps(1);
  EXPECT_EQ(printed(), (Lines{"hit"}));
  EXPECT_EQ(text("return Populations[0].size;"), "1");
}

TEST_F(PopulationStep, RandomCollisionOrderShufflesTheBodies) {
  // Prints the reporting creature of each pair event, so the two lines of a step show the order in
  // which the bodies were handled.
  define("function onLivecreaturesCrCollision() { Simulator.print(CrCollision.Creature1.name); }\n");
  eval("Populations[0].selfmask=65536; Populations[0].othermask=65536;"
       "Populations[0].add(\"//0\\np:5,5,5\\n\").name=\"a\"; Populations[0].add(\"//0\\np:5,5,5\\n\").name=\"b\";"
       "World.rndcollisions=0;");
  printed();
  for (int i = 0; i < 5; i++) {
    steps(1);
    EXPECT_EQ(printed(), (Lines{"a", "b"})) << "in the order the contacts were found";
  }
  eval("World.rndcollisions=1;");
  int bFirst = 0;
  for (int i = 0; i < 40; i++) {
    steps(1);
    Lines lines = printed();
    ASSERT_EQ(lines.size(), 2u);
    if (lines[0] == "b") bFirst++;
  }
  // An even shuffle puts b first about 20 times in 40, with a standard deviation near 3.2. The
  // bounds accept 6 to 34, more than four deviations either side, so a chance failure is very
  // rare.
  EXPECT_GT(bFirst, 5);
  EXPECT_LT(bFirst, 35);
}

TEST_F(PopulationStep, StepHandlersSeeEveryMemberIncludingNewOnes) {
  // Changes the membership while the pass over it is running. Only a's call adds a creature, so
  // the newcomer's own call adds no further one and the pass ends.
  define("function onLivecreaturesStep(c) {\n"
         "  Simulator.print(\"step \" + c.name);\n"
         "  if (c.name == \"a\") { var n = Populations[0].add(\"//0\\np:9,9\\n\"); n.name = \"new\"; }\n"
         "  if (c.name == \"b\") Populations[0].kill(c);\n"
         "}\n");
  eval("Populations[0].add(\"//0\\np:1,1\\n\").name=\"a\"; Populations[0].add(\"//0\\np:4,4\\n\").name=\"b\";"
       "Populations[0].add(\"//0\\np:7,7\\n\").name=\"c\";");
  printed();
  steps(1);
  // Killing b moves c to b's place, so this pass skips it; the new one is met.
  EXPECT_EQ(printed(), (Lines{"step a", "step b", "step new"}));
  // Being skipped cost c one handler call, not its membership.
  EXPECT_EQ(text("var s=\"\"; for (var c in Populations[0]) s+=c.name+\",\"; return s;"), "a,c,new,");
}

TEST_F(PopulationStep, APopulationRemovedByAHandlerLastsUntilTheStepEnds) {
  // The Food handler deletes the very population being stepped, while a second member is still
  // waiting for its call.
  define("function onFoodStep(c) { Simulator.print(\"food step\"); Populations.deleteGroup(1); }\n"
         "function onFoodUpdate(c) { Simulator.print(\"food update\"); }\n"
         "function onLivecreaturesUpdate(c) { Simulator.print(\"update \" + Populations.size); }\n");
  // A period of 1 makes the Update handlers due in every step, so a surviving Food group would
  // have printed in the first one.
  eval("Populations[0].perfperiod=1; Populations[0].add(\"//0\\np:\\n\");"
       "var f=Populations.addGroup(\"Food\"); f.perfperiod=1; f.add(\"//0\\np:5,5\\n\"); f.add(\"//0\\np:9,9\\n\");");
  printed();
  steps(1);
  // Its members went with it, so neither its second Step call nor its Update handler ran.
  EXPECT_EQ(printed(), (Lines{"food step", "update 1"}));
  EXPECT_EQ(text("return [Populations.size, Populations[0].size];"), "[1,1]");
  steps(1);
  EXPECT_EQ(printed(), (Lines{"update 1"}));
}

// Counts network steps and physics passes of every neuron of its class.
class CountingNeuron : public NeuroImpl {
 public:
  // The counters are held by reference and makeNew passes the same references on, so every
  // instance in a creature's network adds to the test's own variables.
  CountingNeuron(std::vector<int>& goSteps, int& physics, const Simulator& sim)
      : goSteps(goSteps), physics(physics), sim(sim) {}
  NeuroImpl* makeNew() override { return new CountingNeuron(goSteps, physics, sim); }
  // The step number is raised only after the networks have run, so 1 is added. If 100 steps were
  // done before, the first one records 101, and subtracting the starting 100 gives 1.
  void go() override { goSteps.push_back(static_cast<int>(sim.stepNumber) + 1); }
  // Asks for the goPhysics call, which the test counts apart from go.
  bool needsPhysics() override { return true; }
  void goPhysics() override { physics++; }

 private:
  std::vector<int>& goSteps;
  int& physics;
  const Simulator& sim;
};

TEST_F(PopulationStep, NNSpeedCountsNetworkStepsButThePhysicsHooksRunEveryStep) {
  std::vector<int> goSteps;
  int physics = 0;
  // Returns the implementation that was replaced; it is kept to be put back at the end.
  NeuroImpl* sine = simulator->getNeuroFactory().setImplementation(
      SString("Sin"), new CountingNeuron(goSteps, physics, *simulator), false);
  ASSERT_NE(sine, nullptr);
  // Getting the counting neuron itself back would mean that no class of that name was found.
  ASSERT_EQ(dynamic_cast<CountingNeuron*>(sine), nullptr) << "no class Sin";
  struct Case {
    const char* speed;
    std::vector<int> steps;  // physics steps (from 1) with a network step, one entry per network step
  };
  // The speed is added to a running sum each step, and the networks run once for each whole unit
  // in it. At 0.3 the sum reaches 1.2 at step 4 and keeps 0.2, then 1.1 at step 7 and keeps 0.1.
  // At 2.5 the runs alternate between two and three: 2.5 gives 2 and keeps 0.5, then 3.0 gives 3.
  const Case cases[] = {
      {"0.25", {4, 8, 12}},
      {"0.3", {4, 7, 11, 14}},  // after step 7 the sum stays a rounding error below 1 at step 10
      {"0", {}},
      {"2.5", {1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9, 10, 10, 10, 11, 11, 12, 12, 12,
               13, 13, 14, 14, 14}},
  };
  for (const Case& c : cases) {
    eval("Populations[0].clear(); Populations[0].add(\"//0\\np:\\nn:d=Sin\\n\");");
    eval((std::string("World.nnspeed=") + c.speed + ";").c_str());
    goSteps.clear();
    physics = 0;
    // The step number carries on from case to case, so each case is measured from its own start.
    int64_t first = simulator->stepNumber;
    steps(14);
    for (int& s : goSteps) s -= static_cast<int>(first);
    EXPECT_EQ(goSteps, c.steps) << c.speed;
    // The physics hook runs once per step whatever the speed, even at speed 0, where the network
    // never runs.
    EXPECT_EQ(physics, 14) << c.speed;
  }
  // A paused population runs neither.
  eval("Populations[0].nn_paused=1; World.nnspeed=1;");
  goSteps.clear();
  physics = 0;
  steps(3);
  EXPECT_TRUE(goSteps.empty());
  EXPECT_EQ(physics, 0);
  // The networks' neurons refer to this test's local counters, so the creatures must go before the
  // function returns.
  eval("Populations[0].clear();");
  simulator->getNeuroFactory().setImplementation(SString("Sin"), sine);
}

TEST_F(PopulationStep, UpdateHandlersRunEveryPerformancePeriod) {
  define("function onLivecreaturesUpdate(c) { Simulator.print(\"group \" + Simulator.stepNumber); }\n"
         "function onUpdate(c) { Simulator.print(\"exp \" + c.name); }\n");
  eval("Populations[0].perfperiod=3; Populations[0].add(\"//0\\np:\\n\").name=\"u\";");
  printed();
  steps(9);
  // The step number still counts finished steps while handlers run, so the third, sixth and ninth
  // steps print 2, 5 and 8. The population's own handler comes before the general one.
  EXPECT_EQ(printed(), (Lines{"group 2", "exp u", "group 5", "exp u", "group 8", "exp u"}));
  EXPECT_EQ(text("return Populations[0][0].lifespan;"), "9");
  // Period 0: no samples, but the lifespan steps still count.
  eval("Populations[0].perfperiod=0;");
  steps(4);
  EXPECT_TRUE(printed().empty());
  // Nine steps from before plus the four unsampled ones.
  EXPECT_EQ(text("return Populations[0][0].steps_in_lifespan;"), "13");
}

TEST_F(PopulationStep, ACreatureThatNeverStabilisesIsKilled) {
  define("function onDied(c) { Simulator.print(\"died \" + c.name); }\n");
  // With stabledist 0 the falling creature never counts as stable. Stability is judged at the
  // samples, at steps 100, 200 and 300; the limit of 250 is first exceeded at the last of these,
  // so the kill comes at 300 and not at 251.
  eval("Populations[0].initial_perf_measuring=2; Populations[0].stabilperiod=100; Populations[0].killnostable=250;"
       "Populations[0].stabledist=0; Populations[0].add(\"//0\\np:5,5,5\\n\").name=\"Restless\";");
  printed();
  steps(299);
  EXPECT_EQ(text("return Populations[0].size;"), "1");
  EXPECT_FALSE(log.has("Populations", "doSingleStep", LOG_WARN)) << log.text();
  steps(1);
  EXPECT_TRUE(log.has("Populations", "doSingleStep", LOG_WARN,
                      "Creature 'Restless' automatically killed (failed to stabilize after 300 steps)"))
      << log.text();
  EXPECT_EQ(printed(), (Lines{"died Restless"}));
  EXPECT_EQ(text("return Populations[0].size;"), "0");
}

TEST_F(PopulationStep, ACreatureThatStabilisesStartsMeasuring) {
  eval("Populations[0].initial_perf_measuring=2; Populations[0].initial_nn_active=2; Populations[0].stabilperiod=50;"
       "Populations[0].killnostable=100; Populations[0].add(\"//0\\np:5,5\\n\");");
  steps(200);
  // Resting on the ground from the start, it stabilised at its first or second sample.
  EXPECT_EQ(text("return [Populations[0].size, Populations[0][0].perf_measuring, Populations[0][0].nn_active];"),
            "[1,1,1]");
  EXPECT_FALSE(log.has("Populations", "doSingleStep", LOG_WARN)) << log.text();
}

TEST_F(PopulationStep, CreaturesWithoutEnergyDie) {
  define("function onLivecreaturesDied(c) { Simulator.print(\"group died\"); }\n"
         "function onDied(c) { Simulator.print(\"died\"); }\n");
  struct Case {
    const char* settings;
    bool dies;
  };
  // Energy of exactly 0 is already fatal. With an idle use of 0.6, energy 1 falls to 0.4 and then
  // to -0.2, so one step is survived. The square root of -1 is not a number, and since comparisons
  // with it are false, that creature lives on.
  const Case cases[] = {
      {"c.energy=0;", true},
      {"c.energy=1; c.idleen=0.6;", false},  // dies in the second step
      {"Populations[0].death=0; c.energy=-1;", false},
      {"c.energy=-1; c.perf_measuring=2;", false},  // waiting for stabilisation
      {"c.energy=Math.sqrt(-1);", false},
  };
  for (const Case& c : cases) {
    eval("Populations[0].clear(); Populations[0].death=1;");
    eval((std::string("var c=Populations[0].add(\"//0\\np:\\n\");") + c.settings).c_str());
    printed();
    steps(1);
    const Lines died{"group died", "died"};
    EXPECT_EQ(printed(), c.dies ? died : Lines()) << c.settings;
    EXPECT_EQ(text("return Populations[0].size;"), c.dies ? "0" : "1") << c.settings;
  }
  // The last case's creature is still alive here, and a further step must not kill it either.
  steps(1);
  EXPECT_EQ(printed(), Lines{});
  // Repeats the idle-use case with a fresh creature and two steps, to reach the death that the
  // table stops short of.
  eval("Populations[0].clear(); var c=Populations[0].add(\"//0\\np:\\n\"); c.energy=1; c.idleen=0.6;");
  steps(2);
  EXPECT_EQ(text("return Populations[0].size;"), "0");
}

TEST_F(PopulationStep, TeleportBoundariesMoveCreaturesBackUnlessThePlaceIsTaken) {
  // A period of 2 puts the boundary check at the end of the second step, so the first step must
  // leave the creature where it was placed.
  eval("World.wrldbnd=2; Populations[0].perfperiod=2;");
  struct Case {
    const char* place;
    const char* blocker;  // a creature placed first, or none
    double start, x;      // x before and after the period
  };
  // The box reaches 1 either side of the part and the world spans 0 to 20 in x. A creature at 25
  // has its low edge at 24; moving that edge to 0 puts the part at 1. One at -5 has its high edge
  // at -4; moving that to 20 puts the part at 19.
  const Case cases[] = {
      {"p:25,5", nullptr, 25, 1},  // the box's low x (24) goes to 0
      {"p:-5,5", nullptr, -5, 19},  // the box's high x (-4) goes to 20
      {"p:25,5", "p:1,5", 25, 25},  // occupied: back where it was
      {"p:5,5", nullptr, 5, 5},
  };
  for (const Case& c : cases) {
    eval("Populations[0].clear();");
    if (c.blocker) eval((std::string("Populations[0].add(\"//0\\n") + c.blocker + "\\n\");").c_str());
    eval((std::string("Populations[0].add(\"//0\\n") + c.place + "\\n\");").c_str());
    steps(1);
    // The creature under test is added last, so the last index finds it with or without a blocker.
    const char* x = "return Populations[0][Populations[0].size-1].getMechPart(0).x;";
    EXPECT_NEAR(number(x), c.start, 1e-6) << c.place;
    steps(1);
    EXPECT_NEAR(number(x), c.x, 1e-6) << c.place;
    EXPECT_NEAR(number("return Populations[0][Populations[0].size-1].getMechPart(0).y;"), 5, 1e-6) << c.place;
  }
}

TEST_F(PopulationStep, HighPopulationIndexesGetNoDerivedSelfMask) {
  // One population exists already, so adding 32 makes 32 the highest index, the first at which a
  // 32-bit shift has no bit left to give.
  eval("for (var i=1; i<33; i++) Populations.addGroup(\"g\"+i);"
       "Populations[31].colmask=3; Populations[32].colmask=3; Populations[1].colmask=3;");
  // For index 1 the derived mask is 0x10001 << 1 = 0x20002, which is 131074: one bit in the
  // pushing half and its twin in the handler half. At index 31 only the low bit's copy still fits,
  // and it is the sign bit.
  expectTexts({
      {"return Populations.size;", "33"},
      {"return Populations[1].selfmask;", "131074"},
      {"return Populations[31].selfmask;", "-2147483648"},  // 0x10001 << 31 in 32 bits
      {"return Populations[32].selfmask;", "0"},
      // The derived masks reach the bodies of creatures added afterwards.
      // Every other population keeps its explicit masks 1/1 and colmask 1: 3 AND 1 selects their low selfmask bits.
      {"var c=Populations[1].add(\"//0\\np:\\n\"); return [c.selfmask, c.othermask];", "[131074,1]"},
  });
}

}  // namespace
