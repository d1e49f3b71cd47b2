/*
 * Steps small networks built from f0 text and compares neuron states with exact formulas for the
 * constant, the differentiator, the sine and the noise source. Each test has its own NetFixture,
 * and config changes come before build. The noise test also relies on the shared random generator,
 * so it reseeds it to replay the same draws.
 */
#include "neuro/ni_simple.h"

#include "foundation/math/random_generator.h"
#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(NIConst, ReadsOneEvenWithRandomInitialisation) {
  NetFixture f;
  f.config.randinit = 1;
  f.build("n:d=*\nn:d=*\n");
  for (int step = 0; step < 3; step++) {
    EXPECT_EQ(f.state(0), 1.0);
    EXPECT_EQ(f.state(1), 1.0);
    f.steps(1);
  }
  EXPECT_EQ(f.impl(0)->priority, 0);
}

TEST(NIDiff, OutputsTheChangeOfItsInputSum) {
  NetFixture f;
  f.config.randinit = 1;
  f.build("n:d=*\nn:d=D\nc:1, 0\n");
  // Read before the first step: D subtracts this random start from the input sum 1, and the next
  // step gives 1 - 1 = 0.
  double start = f.state(1);
  f.steps(1);
  EXPECT_DOUBLE_EQ(f.state(1), 1 - start);
  f.steps(1);
  EXPECT_EQ(f.state(1), 0.0);
}

TEST(NISinus, CompletesOnePeriodInOneHundredSteps) {
  NetFixture f;
  f.build("n:d=Sin\n");
  double states[201];
  states[0] = f.state(0);
  for (int i = 1; i <= 200; i++) {
    f.steps(1);
    states[i] = f.state(0);
  }
  EXPECT_NEAR(states[25], 1.0, 1e-9);
  EXPECT_NEAR(states[50], 0.0, 1e-9);
  EXPECT_NEAR(states[75], -1.0, 1e-9);
  EXPECT_NEAR(states[100], 0.0, 1e-9);
  for (int i = 1; i <= 100; i++) EXPECT_NEAR(states[i + 100], states[i], 1e-9) << i;
}

TEST(NISinus, InputAndStartPhaseShiftTheFrequencyAndPhase) {
  NetFixture f;
  f.build("n:d=*\nn:d=\"Sin:t=1\"\nc:1, 0, 0.5\n");
  f.steps(1);
  EXPECT_DOUBLE_EQ(f.state(1), std::sin(1 + 0.06283185307 + 0.5));
  f.steps(1);
  // The input is added to the phase advance on every step, so it counts twice after two steps.
  EXPECT_DOUBLE_EQ(f.state(1), std::sin(1 + 2 * (0.06283185307 + 0.5)));
}

TEST(NIRandom, DrawsOneUniformValueInMinusOneToOnePerStep) {
  NetFixture f;
  getRandomGenerator().setSeed(7);
  f.build("n:d=Rnd\n");  // the start offset takes one draw
  f.steps(2);
  RandomGenerator& r = getRandomGenerator();
  r.setSeed(7);
  r.nextUnit();
  r.nextUnit();
  EXPECT_EQ(f.state(0), 2 * r.nextUnit() - 1);
  for (int i = 0; i < 100; i++) {
    f.steps(1);
    EXPECT_GE(f.state(0), -1.0);
    EXPECT_LT(f.state(0), 1.0);
  }
}

}  // namespace
