// foundation/math/gaussian_generator.cpp - GaussianGenerator, normal random values from the thread's generator.
#include "foundation/math/gaussian_generator.h"

#include "foundation/math/random_generator.h"
#include <cmath>

double GaussianGenerator::next() {
  if (hasCached) {
    hasCached = 0;
    return cached;
  }
  RandomGenerator& random = getRandomGenerator();
  double u, v, s;
  // s == 0 would need ln(0) / 0: draw again, as for s >= 1.
  do {
    u = 2 * random.nextUnit() - 1;
    v = 2 * random.nextUnit() - 1;
    s = u * u + v * v;
  } while (s >= 1 || s == 0);
  double f = std::sqrt(-2 * std::log(s) / s);
  cached = v * f;
  hasCached = 1;
  return u * f;
}

GaussianGenerator& getGaussianGenerator() {
  thread_local GaussianGenerator generator;
  return generator;
}
