// foundation/math/simple_random.cpp - simpleRandom, a tiny deterministic generator for repeatable terrain.
#include "foundation/math/simple_random.h"

#include <atomic>
#include <cstdint>

namespace {
// Atomic only so that careless use from two threads is not undefined behaviour;
// such use still interleaves the sequence.
std::atomic<int32_t> simpleRandomState{0};
}  // namespace

int simpleRandom(int n) {
  int16_t bound = static_cast<int16_t>(n);
  if (bound <= 0) {
    simpleRandomState.store(-bound, std::memory_order_relaxed);
    return 0;
  }
  uint32_t c = static_cast<uint32_t>(simpleRandomState.load(std::memory_order_relaxed)) * 3677u + 3680u;
  simpleRandomState.store(static_cast<int32_t>(c & 0x7fffffffu) - 1, std::memory_order_relaxed);
  return static_cast<int>((c & 0xffffu) % static_cast<uint32_t>(bound));
}
