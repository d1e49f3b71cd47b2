// foundation/math/gaussian_generator.h - GaussianGenerator, normal random values from the shared generator.
//
// The polar method yields two values per accepted pair of draws; the second is
// cached for the next call. The cache is shared by every caller of the
// process-wide instance, so it is guarded by its own mutex (taken before the
// random generator's, never the other way round).
#pragma once

#include <mutex>

class GaussianGenerator {
 public:
  // A standard normal value (mean 0, deviation 1).
  double next();
  double get(double mean, double deviation) { return mean + deviation * next(); }

 private:
  std::mutex mutex;
  int hasCached = 0;
  double cached = 0;
};

// The process-wide instance, drawing from getRandomGenerator().
GaussianGenerator& getGaussianGenerator();
