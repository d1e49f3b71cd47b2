// desktop/gui/core/gui_time.cpp - the GUI time, a float copy of the application clock.
#include "desktop/gui/core/gui_time.h"

#include "desktop/base/app_clock.h"
#include <cmath>

namespace {
float currentGuiTime = 0;
// A float of the wall clock (about 1.8e9 s) moves in steps of 128 s, which
// would stop every animation: GUI time counts from a multiple of 2^12 s
// below the clock instead. Clocks below 2^12 s (tests, replays) read as they are.
constexpr double ORIGIN_STEP = 4096;
// A clock this far past the origin (a test's small fixed time given back to
// the wall clock, or a very long run) starts it again, while floats still
// resolve milliseconds.
constexpr double ORIGIN_SPAN = 65536;
double origin = -1;
}  // namespace

float guiTime() { return currentGuiTime; }

float guiClockNow() {
  const double t = appTime();
  if (origin < 0 || t < origin || t - origin >= ORIGIN_SPAN) origin = std::floor(t / ORIGIN_STEP) * ORIGIN_STEP;
  return float(t - origin);
}

void guiUpdateTime() { currentGuiTime = guiClockNow(); }

bool guiBlinkPhase() { return std::fmod(currentGuiTime, 1.0f) < 0.5f; }
