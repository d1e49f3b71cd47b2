// desktop/base/app_clock.cpp - the application clock's state.
#include "desktop/base/app_clock.h"

#include "desktop/base/process_hooks.h"
#include "foundation/platform/clock.h"
#include <atomic>

namespace {

// Set on the main thread; the core may read the clock from others.
std::atomic<double> fixedTime{-1.0};
std::atomic<double> offset{0.0};
// Seconds per frame, the inverse of the rate: 50 frames per second are stored as 0.02.
std::atomic<float> fixedStep{0.0f};

}  // namespace

// A fixed time of 0 or more wins and leaves the offset out; the initial -1 selects the wall clock.
double appTime() {
  double fixed = fixedTime.load(std::memory_order_relaxed);
  if (fixed >= 0) return fixed;
  return getSystemWallTime() + offset.load(std::memory_order_relaxed);
}

float appElapsedTime() {
  static const double start = appTime();
  // The difference is taken in double and narrowed last, so large clock values lose no precision.
  return float(appTime() - start + 1.0);
}

void setAppTime(double t) { fixedTime.store(t, std::memory_order_relaxed); }

void setAppTimeOffset(double o) { offset.store(o, std::memory_order_relaxed); }

void setFixedStepRate(float rate) {
  fixedStep.store(rate == 0 ? 0.0f : 1 / rate, std::memory_order_relaxed);
  if (fixedTime.load(std::memory_order_relaxed) < 0) setAppTime(getSystemWallTime());
}

float getFixedStepRate() {
  float step = fixedStep.load(std::memory_order_relaxed);
  return step == 0 ? 0.0f : 1 / step;
}

// Load and store are separate steps, so only one thread may advance the clock.
double advanceFixedStep() {
  double next = fixedTime.load(std::memory_order_relaxed) + fixedStep.load(std::memory_order_relaxed);
  setAppTime(next);
  return next;
}

void installAppClock() { setTimeSource(appTime); }
