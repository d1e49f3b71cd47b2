// foundation/math/random_generator.h - RandomGenerator, the one process-wide MT19937 source of randomness.
//
// Every random draw of the program (genetic operators, placement, neuron noise,
// the script Math class) takes words from this generator, so seeding it makes
// a run repeatable. It behaves as if seeded with 0 until seeded otherwise.
// Draws may come from any thread: the state and its index are changed under
// one mutex; tempering runs outside it. A value made of two draws takes the
// mutex twice, so another thread's draw may fall in between.
#pragma once

#include <cstdint>
#include <mutex>

class RandomGenerator {
 public:
  static constexpr int stateSize = 624;

  RandomGenerator();
  RandomGenerator(const RandomGenerator&) = delete;
  RandomGenerator& operator=(const RandomGenerator&) = delete;

  // The standard MT19937 initialisation; the next draw regenerates the state.
  void setSeed(uint32_t seed);
  // Seeds from 4 bytes of /dev/urandom, else from a counter, this object's
  // address and the time; returns the seed used.
  uint32_t randomize();

  uint32_t nextWord();
  // In [0, 1).
  double nextUnit();
  // In [a, b); exactly a when a == b.
  double randomUniform(double a, double b);
  // table[0] is the interval count N (rounded), then N (low, high) pairs; each
  // interval is equally likely whatever its width. size is the number of
  // doubles in table: intervals beyond it are never read. Without a complete
  // interval the result is 0.
  double randomFromIntervals(const double* table, int size);

 private:
  uint32_t counter = 0;
  std::mutex mutex;
  uint32_t state[stateSize];
  uint32_t index = 0;  // 0: regenerate the whole state before the next word
};

// The instance, made on first use (thread-safe) and destroyed at exit.
RandomGenerator& getRandomGenerator();
