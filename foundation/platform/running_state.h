// foundation/platform/running_state.h - RunningState, whether a simulation runs, readable from any thread.
//
// The simulator's thread writes it and other simulators' threads read it (a
// BarrierObject asks at every access), so both go through one atomic.
#pragma once

#include <atomic>
#include <cstdint>

class RunningState {
 public:
  int32_t get() const { return running.load(std::memory_order_acquire); }
  bool isRunning() const { return get() != 0; }
  // Any non-zero value is stored as 1.
  void set(int32_t value) { running.store(value ? 1 : 0, std::memory_order_release); }

 private:
  std::atomic<int32_t> running{0};
};
