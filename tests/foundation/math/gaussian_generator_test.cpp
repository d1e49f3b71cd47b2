// tests/foundation/math/gaussian_generator_test.cpp - tests of GaussianGenerator, normal random values from the shared generator.
#include "foundation/math/gaussian_generator.h"

#include "foundation/math/random_generator.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(GaussianGenerator, SecondValueComesFromTheCache) {
  RandomGenerator& random = getRandomGenerator();
  random.setSeed(21);
  GaussianGenerator gauss;
  double a = gauss.next();
  double b = gauss.next();
  // The next word of the shared generator marks how far two values have advanced it.
  uint32_t afterTwo = random.nextWord();
  random.setSeed(21);
  GaussianGenerator again;
  EXPECT_EQ(again.next(), a);
  // One value leaves the generator at the same place as two did, so the second value draws
  // nothing.
  EXPECT_EQ(random.nextWord(), afterTwo);  // the first value drew all the words
  EXPECT_NE(a, b);
}

TEST(GaussianGenerator, MomentsAreThoseOfTheNormalDistribution) {
  GaussianGenerator gauss;
  getRandomGenerator().setSeed(99);
  // With a deviation of 2, the mean of 40000 values has a standard error of 2 / 200 = 0.01, so the
  // tolerance of 0.05 is five times that. The fixed seed makes the result repeatable.
  const int n = 40000;
  double sum = 0, squares = 0;
  for (int k = 0; k < n; k++) {
    double x = gauss.get(10, 2);
    ASSERT_TRUE(std::isfinite(x));
    sum += x;
    squares += x * x;
  }
  double mean = sum / n;
  EXPECT_NEAR(mean, 10, 0.05);
  EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 2, 0.05);
}

}  // namespace
