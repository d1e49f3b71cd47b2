// foundation/math/gaussian_generator.h - GaussianGenerator, normal random values from the thread's generator.
//
// The polar method yields two values per accepted pair of draws; the second is
// cached for the next call. Each thread has its own instance, which draws from
// that thread's random generator, so the cache needs no lock.
#pragma once


class GaussianGenerator {
 public:
  // A standard normal value (mean 0, deviation 1).
  double next();
  double get(double mean, double deviation) { return mean + deviation * next(); }

 private:
  int hasCached = 0;
  double cached = 0;
};

// The calling thread's instance, drawing from getRandomGenerator().
GaussianGenerator& getGaussianGenerator();
