// tests/sim/population/creature_test.cpp - Creature: construction, life state, performance sampling, energy and placement.
#include "sim/population/creature.h"

#include "foundation/log/log.h"
#include "model/geno.h"
#include "model/part.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "sim/population/live_group.h"
#include "sim/physics/mech_object.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

// Builds creatures straight from genotype text, without a simulator, so each test sets periods,
// energy and population by hand and calls one stage of the life cycle at a time.
class CreatureLife : public ::testing::Test {
 protected:
  std::unique_ptr<Creature> make(const char* genotype, bool noNetwork = true, double disturbance = 0) {
    return std::make_unique<Creature>(config, Geno(SString(genotype)), false, nullptr, noNetwork, disturbance);
  }

  LogCapture log;
  NeuroFactory factory;
  // Holds a pointer to the factory, which is declared first and therefore outlives it.
  NeuroNetConfig config{&factory};
};

TEST_F(CreatureLife, ConstructionNamesNumbersAndBuilds) {
  auto a = make("//0\np:1,2,3\n");
  auto b = make("//0\np:\n");
  EXPECT_TRUE(a->isValid());
  // Numbers are handed out consecutively, so no other creature may be made between a and b.
  EXPECT_EQ(b->getUidNumber(), a->getUidNumber() + 1);
  EXPECT_EQ(a->getUid(), SString("c") + SString::valueOf(static_cast<int>(a->getUidNumber())));
  EXPECT_GT(a->getGeno().getName().len(), 0);  // an automatic name
  Creature named(config, Geno("p:", '0', "Named", ""), false, nullptr, true, 0);
  EXPECT_EQ(named.getGeno().getName(), SString("Named"));
  EXPECT_EQ(a->getModel().getPart(0)->p, Pt3D(1, 2, 3));  // no disturbance
  EXPECT_EQ(a->getIndex(), -1);
  EXPECT_EQ(a->perf_measuring, Creature::OFF);  // no population
  EXPECT_EQ(a->nn_active, Creature::ON);
  EXPECT_EQ(a->energy, 1.0);
  EXPECT_EQ(a->getNeuralNet(), nullptr);
  ExtValue outdated;
  // Seeded with a value of its own so that any write by the call would show.
  outdated.setInt(5);
  a->getOutdatedNeuroClasses(outdated);
  EXPECT_EQ(outdated.getInt(), 5);  // untouched without a network
}

TEST_F(CreatureLife, AFailedBuildLeavesAnInvalidCreatureWithAnEmptyBody) {
  // The joint names parts 0 and 1, but the genotype defines no part, so the build fails.
  auto c = make("//0\nj:0,1\n");
  EXPECT_FALSE(c->isValid());
  // Starts away from zero to prove that the call writes the origin for an empty body.
  Pt3D centre(7, 7, 7);
  c->calcCenterOfGravity(centre);
  EXPECT_EQ(centre, Pt3D(0, 0, 0));
}

TEST_F(CreatureLife, DisturbanceMovesPartsWithinHalfTheAmount) {
  // An amount of 0.5 shifts a coordinate by at most 0.25 either way, so x = 1 ends between 0.75
  // and 1.25.
  auto c = make("//0\np:\np:1\nj:0,1\n", true, 0.5);
  const Pt3D& p = c->getModel().getPart(1)->p;
  EXPECT_NE(p, Pt3D(1, 0, 0));
  EXPECT_LE(std::fabs(p.x - 1), 0.25);
  EXPECT_LE(std::fabs(p.y), 0.25);
}

TEST_F(CreatureLife, SamplingPeriods) {
  auto c = make("//0\np:\n");
  EXPECT_FALSE(c->samplePerformance());  // an empty period
  // Set by hand in place of ten simulated steps.
  c->periodSteps = 10;
  c->perf_measuring = Creature::OFF;
  EXPECT_TRUE(c->samplePerformance());
  EXPECT_EQ(c->periodSteps, 10);  // nothing else happens while off
  c->perf_measuring = Creature::ON;
  // The centre moves by (3, 0, 4): the distance is sqrt(9 + 16) = 5, the velocity 5 / 10 = 0.5 and
  // the vertical velocity 4 / 10 = 0.4.
  c->moveBy(Pt3D(3, 0, 4), false);
  EXPECT_TRUE(c->samplePerformance());
  EXPECT_EQ(c->lifespan, 10);
  EXPECT_EQ(c->distance, 5);
  EXPECT_EQ(c->c_velocity, 0.5);
  EXPECT_EQ(c->c_vertvelocity, 0.4);
  EXPECT_EQ(c->c_vertpos, 4);
  EXPECT_EQ(c->vertpos, 4);
  // A finished sample restarts the step count and takes the current centre as the origin of the
  // next period.
  EXPECT_EQ(c->periodSteps, 0);
  EXPECT_EQ(c->lastCenter, Pt3D(3, 0, 4));
}

TEST_F(CreatureLife, WaitingCreaturesStabiliseInTheirPopulation) {
  LiveGroup group;
  auto c = make("//0\np:\n");
  c->setPopulation(&group);
  c->perf_measuring = Creature::WAITING;
  c->nn_active = Creature::WAITING;
  c->periodSteps = 5;
  // Half a unit within the period is too much to count as stable, so the first sample leaves both
  // states waiting and the lifespan at 0.
  c->moveBy(Pt3D(0.5, 0, 0), false);
  c->idleen = 1;
  c->applyIdleEnergy();
  EXPECT_EQ(c->energy, 1.0);  // no idle use while waiting
  EXPECT_TRUE(c->samplePerformance());
  EXPECT_EQ(c->perf_measuring, Creature::WAITING);  // moved too far
  EXPECT_EQ(c->lifespan, 0);
  // The first sample moved the reference centre along, so this period sees no displacement and
  // switches measuring and the network on together.
  c->periodSteps = 5;
  EXPECT_TRUE(c->samplePerformance());
  EXPECT_EQ(c->perf_measuring, Creature::ON);
  EXPECT_EQ(c->nn_active, Creature::ON);
  c->applyIdleEnergy();
  EXPECT_EQ(c->energy, 0.0);
  // The creature was attached by pointer and not added through the group, so it is detached by
  // hand before either is destroyed.
  c->setPopulation(nullptr);
}

TEST_F(CreatureLife, AssimilationFavoursVerticalSticks) {
  LiveGroup group;
  group.en_assim = 2;
  struct Case {
    const char* genotype;
    double gain;
  };
  // With en_assim 2 and a starting energy of 1, one call gives 1 + 2 * 0.5 = 2 for the vertical
  // stick and 1 + 2 * 0.25 = 1.5 for the horizontal one.
  const Case cases[] = {
      {"//0\np:\np:0,0,1\nj:0,1\n", 2 * 0.5},      // vertical: the parts' whole sum
      {"//0\np:\np:1\nj:0,1\n", 2 * 0.25},         // horizontal: half
      {"//0\np:as=0\np:1,as=0\nj:0,1\n", 0},       // nothing to assimilate
  };
  for (const Case& k : cases) {
    auto c = make(k.genotype);
    c->setPopulation(&group);
    c->applyAssimilation();
    EXPECT_DOUBLE_EQ(c->energy, 1.0 + k.gain) << k.genotype;
    c->setPopulation(nullptr);
  }
}

TEST_F(CreatureLife, GroundOffsetAndLocalCoordinates) {
  auto c = make("//0\np:0,0,2\n");
  // The part's centre is at z = 2 and the box bottom at 1, so -1 is the shift that brings the
  // bottom to 0.
  EXPECT_EQ(c->getBboxGroundOffset(), -1);  // the box reaches one size below the part
  EXPECT_EQ(c->localToWorld(Pt3D(1, 0, 0)), Pt3D(1, 0, 2));
  EXPECT_EQ(c->worldToLocal(Pt3D(1, 0, 2)), Pt3D(1, 0, 0));
  c->drive = Pt3D(0, 1, 0);
  c->applyDrive();
  EXPECT_EQ(c->getBody()->getPart(0)->pos, Pt3D(0, 1, 2));
}

TEST_F(CreatureLife, LiveModelTakesTheCurrentPositions) {
  auto c = make("//0\np:\np:1\nj:0,1\n");
  c->moveBy(Pt3D(5, 0, 0), true);
  std::unique_ptr<Model> live(c->makeLiveModel());
  ASSERT_NE(live, nullptr);
  ASSERT_EQ(live->getPartCount(), 2);
  // Compares the spacing of the parts and not their absolute places, so the check holds whatever
  // origin the live model uses.
  EXPECT_DOUBLE_EQ(live->getPart(1)->p.x - live->getPart(0)->p.x, 1);
}

TEST_F(CreatureLife, DeletionNotifiesOnce) {
  int calls = 0;
  {
    auto c = make("//0\np:\n");
    // Counts through a pointer to a variable outside the scope, because the creature is already
    // gone when the count is read.
    struct Counter : CallbackNode {
      int* calls;
      explicit Counter(int* calls) : calls(calls) {}
      void action(intptr_t) override { (*calls)++; }
      bool equals(const CallbackNode* other) const override { return other == this; }
    };
    c->onDelete.add(new Counter(&calls));
  }
  EXPECT_EQ(calls, 1);
}

}  // namespace
