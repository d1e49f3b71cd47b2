#include "foundation/platform/clock.h"

#include "foundation/text/conversions.h"

#include <chrono>
#include <ctime>
#include <sys/time.h>

double getWallTime() {
  struct timeval now;
  gettimeofday(&now, nullptr);
  return double(now.tv_sec) + double(now.tv_usec) * 1e-6;
}

long getUnixTime() {
  return long(time(nullptr));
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
  using Clock = std::chrono::steady_clock;
  // One second before the first reading; a function-local static is initialised once, thread-safely.
  static const Clock::time_point origin = Clock::now() - std::chrono::seconds(1);
  return std::chrono::duration<float>(Clock::now() - origin).count();
}
