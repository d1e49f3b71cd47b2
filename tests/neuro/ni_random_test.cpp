// tests/neuro/ni_random_test.cpp - the noise source draws one uniform value per step.
#include "neuro/ni_random.h"

#include "foundation/math/random_generator.h"
#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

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
