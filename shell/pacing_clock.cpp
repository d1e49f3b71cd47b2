// shell/pacing_clock.cpp - SystemPacingClock over the process's wall clock.
#include "shell/pacing_clock.h"

#include "foundation/platform/clock.h"
#include <chrono>
#include <thread>

// Reads the process's wall clock and puts the calling thread to sleep; a zero or negative wait
// returns at once.
double SystemPacingClock::now() { return getWallTime(); }

void SystemPacingClock::sleepMicroseconds(int64_t microseconds) {
  if (microseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}
