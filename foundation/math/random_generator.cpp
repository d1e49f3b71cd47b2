// foundation/math/random_generator.cpp - RandomGenerator, the MT19937 source of randomness of a thread.
#include "foundation/math/random_generator.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {
// Produces 32-bit words from a 624-word state and derives the floating-point draws from them. Each
// draw takes one word and steps the index; when the index is back at 0, the whole state is
// regenerated first. A thread uses the generator its pointer names, or else one shared instance
// whose state changes under a mutex.
thread_local RandomGenerator* threadGenerator = nullptr;  // null: the process-wide one
}  // namespace

RandomGenerator::RandomGenerator(bool shared) : shared(shared) { setSeed(0); }

void RandomGenerator::setSeed(uint32_t seed) {
  std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
  if (shared) lock.lock();
  index = 0;
  state[0] = seed;
  for (uint32_t i = 1; i < stateSize; i++) state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
}

uint32_t RandomGenerator::randomize() {
  uint32_t seed = 0;
  bool haveSeed = false;
  if (FILE* file = fopen("/dev/urandom", "rb")) {
    haveSeed = fread(&seed, sizeof(seed), 1, file) == 1;
    fclose(file);
  }
  // A short read counts as no device: a partly filled seed would not be random.
  if (!haveSeed) {
    // This lock must end with the block: setSeed locks the same mutex, which is not recursive.
    std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
    if (shared) lock.lock();
    // The counter makes two fallback seeds taken within the same second differ.
    counter++;
    seed = counter ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)) ^ static_cast<uint32_t>(time(nullptr));
  }
  setSeed(seed);
  return seed;
}

// The caller must hold the mutex when the generator is shared.
uint32_t RandomGenerator::takeWord() {
  if (index == 0) {
    for (int k = 0; k < stateSize; k++) {
      uint32_t mixed = (state[k] & 0x80000000u) | (state[(k + 1) % stateSize] & 0x7fffffffu);
      // Updated in place, so from k = 227 on, (k + 397) % 624 picks words already renewed in this
      // pass; the order of the loop matters.
      state[k] = state[(k + 397) % stateSize] ^ (mixed >> 1) ^ ((mixed & 1) ? 0x9908b0dfu : 0u);
    }
  }
  uint32_t word = state[index];
  index = (index + 1) % stateSize;
  return word;
}

uint32_t RandomGenerator::nextWord() {
  uint32_t y;
  if (shared) {
    std::lock_guard<std::mutex> lock(mutex);
    y = takeWord();
  } else {
    y = takeWord();
  }
  // Mixes only the local copy, so it can run after the lock is released.
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

// The largest word gives 4294967295 / 4294967296, still below 1, which keeps k below count in
// randomFromIntervals.
double RandomGenerator::nextUnit() { return nextWord() * (1.0 / 4294967296.0); }

double RandomGenerator::randomUniform(double a, double b) { return a + (b - a) * nextUnit(); }

double RandomGenerator::randomFromIntervals(const double* table, int size) {
  if (!table || size < 1) return 0;
  // Clamped before the conversion: a huge or NaN count must not overflow int.
  int available = (size - 1) / 2;
  double rounded = table[0] + 0.5;
  // The negated test also sends a NaN count to 0.
  if (!(rounded >= 1) || available < 1) return 0;
  int count = rounded >= available + 1.0 ? available : static_cast<int>(rounded);
  int k = static_cast<int>(nextUnit() * count);
  // For table {2, 0, 1, 5, 7}, count is 2; a draw of 0.6 gives k = 1, so the interval is 5 to 7,
  // and a second draw of 0.25 returns 5.5.
  double low = table[1 + 2 * k], high = table[2 + 2 * k];
  return low + (high - low) * nextUnit();
}

RandomGenerator& getRandomGenerator() {
  if (threadGenerator) return *threadGenerator;
  static RandomGenerator generator(true);
  return generator;
}

RandomGenerator* setThreadRandomGenerator(RandomGenerator* generator) {
  RandomGenerator* previous = threadGenerator;
  // Only the pointer is kept, so the generator must outlive its time as the current one.
  threadGenerator = generator;
  return previous;
}
