// tests/foundation/math/simple_random_test.cpp - tests of simpleRandom, a tiny deterministic generator for repeatable terrain.
#include "foundation/math/simple_random.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpleRandom, SeededSequence) {
  EXPECT_EQ(simpleRandom(0), 0);
  EXPECT_EQ(simpleRandom(10000), 3680);
  EXPECT_EQ(simpleRandom(10000), 947);  // 30947 modulo 10000
  // Seeding with minus the seed restarts the same sequence.
  EXPECT_EQ(simpleRandom(-0), 0);
  EXPECT_EQ(simpleRandom(10000), 3680);
}

TEST(SimpleRandom, BoundIsSixteenBit) {
  simpleRandom(-5);
  EXPECT_EQ(simpleRandom(65537), 0);  // reads as 1
  // 65531 reads as -5: it seeds with 5 instead of bounding.
  EXPECT_EQ(simpleRandom(65531), 0);
  int a = simpleRandom(1000);
  simpleRandom(-5);
  EXPECT_EQ(simpleRandom(1000), a);
}

}  // namespace
