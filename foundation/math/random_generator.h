// foundation/math/random_generator.h - RandomGenerator, the MT19937 source of randomness of a thread.
//
// Every random draw of the program (genetic operators, placement, neuron noise,
// the script Math class) takes words from getRandomGenerator(), so seeding it
// makes a run repeatable. A generator behaves as if seeded with 0 until seeded
// otherwise.
//
// The process-wide generator serves every thread that has none of its own (the
// main thread and its master simulator among them); it may be drawn from by
// several threads at once, so its state is changed under a mutex (a value made
// of two draws may have another thread's draw in between). A slave simulator's
// thread makes its simulator's own generator current: that one is used by one
// thread at a time and takes no lock, so slaves share nothing when they draw.
#pragma once

#include <cstdint>
#include <mutex>

class RandomGenerator {
 public:
  static constexpr int stateSize = 624;

  // shared: drawn from by several threads at once, so every change is locked.
  explicit RandomGenerator(bool shared = false);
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
  uint32_t takeWord();

  const bool shared;
  uint32_t counter = 0;
  std::mutex mutex;  // used only when shared
  uint32_t state[stateSize];
  uint32_t index = 0;  // 0: regenerate the whole state before the next word
};

// The calling thread's generator: the one made current by setThreadRandomGenerator,
// else the process-wide one (made on first use, destroyed at exit).
RandomGenerator& getRandomGenerator();
// Makes generator (null: the process-wide one) the calling thread's; returns the previous
// one (null when it was the process-wide one). The owner puts the previous one back.
RandomGenerator* setThreadRandomGenerator(RandomGenerator* generator);
