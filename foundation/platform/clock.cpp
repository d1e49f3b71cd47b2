// foundation/platform/clock.cpp - wall-clock, calendar and since-start times.
#include "foundation/platform/clock.h"

#include "foundation/text/conversions.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <sys/time.h>

namespace {

std::atomic<TimeSource> installedSource{nullptr};

// The first reading getTimeSinceStart took from the installed source.
struct SinceStart {
  std::mutex lock;  // also held while the source changes
  bool counting = false;
  double origin = 0;  // one second before the first reading
};

SinceStart& sinceStart() {
  static SinceStart state;
  return state;
}

}  // namespace

double getSystemWallTime() {
  struct timeval now;
  gettimeofday(&now, nullptr);
  return double(now.tv_sec) + double(now.tv_usec) * 1e-6;
}

double getWallTime() {
  TimeSource source = installedSource.load(std::memory_order_acquire);
  return source ? source() : getSystemWallTime();
}

void setTimeSource(TimeSource source) {
  SinceStart& state = sinceStart();
  std::lock_guard<std::mutex> guard(state.lock);
  state.counting = false;
  installedSource.store(source, std::memory_order_release);
}

// From the same clock as the wall time: time() reads a coarser clock that can
// still show the last second when gettimeofday already shows the next.
long getUnixTime() {
  struct timeval now;
  gettimeofday(&now, nullptr);
  return long(now.tv_sec);
}

void getLocalTimeParts(uint32_t time, LocalTimeParts& parts) {
  struct tm local = safeLocaltime(time_t(time));
  parts.year = local.tm_year + 1900;
  parts.month = local.tm_mon + 1;
  parts.day = local.tm_mday;
  parts.hour = local.tm_hour;
  parts.minute = local.tm_min;
  parts.second = local.tm_sec;
}

float getTimeSinceStart() {
  SinceStart& state = sinceStart();
  {
    std::lock_guard<std::mutex> guard(state.lock);
    if (TimeSource source = installedSource.load(std::memory_order_acquire)) {
      double now = source();
      if (!state.counting) {
        state.origin = now - 1;
        state.counting = true;
      }
      return float(now - state.origin);
    }
  }
  using Clock = std::chrono::steady_clock;
  // One second before the first reading; a function-local static is initialised once, thread-safely.
  static const Clock::time_point origin = Clock::now() - std::chrono::seconds(1);
  return std::chrono::duration<float>(Clock::now() - origin).count();
}
