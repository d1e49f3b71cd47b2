// shell/pacing_clock.h - PacingClock, the time source and sleep of the frame loop.
#pragma once

#include <cstdint>

// Tests give a clock of their own so that the pacing runs on fixed times.
class PacingClock {
 public:
  virtual ~PacingClock() = default;
  // Seconds.
  virtual double now() = 0;
  virtual void sleepMicroseconds(int64_t microseconds) = 0;
};

// The wall clock of the process and a real sleep.
class SystemPacingClock : public PacingClock {
 public:
  double now() override;
  void sleepMicroseconds(int64_t microseconds) override;
};
