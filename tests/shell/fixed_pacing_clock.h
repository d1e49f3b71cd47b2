// tests/shell/fixed_pacing_clock.h - FixedPacingClock, a pacing clock whose time moves only as a test makes it.
#pragma once

#include "shell/pacing_clock.h"
#include <cstdint>
#include <vector>

// Each reading adds step (0: time stands still); a sleep is recorded and
// moves the time by its length.
class FixedPacingClock : public PacingClock {
 public:
  double now() override { return t += step; }
  void sleepMicroseconds(int64_t microseconds) override {
    sleeps.push_back(microseconds);
    t += microseconds * 1e-6;
  }
  double t = 100;
  double step = 0;
  std::vector<int64_t> sleeps;
};
