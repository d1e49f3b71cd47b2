// desktop/windows/platform/win32_timing.cpp - Sleep and the counter on the steady clock, in nanoseconds.
#include "desktop/windows/platform/win32_timing.h"

#include <chrono>
#include <thread>

namespace win32 {

void Sleep(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

bool QueryPerformanceCounter(int64_t* count) {
  if (!count) return false;
  *count = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count();
  return true;
}

bool QueryPerformanceFrequency(int64_t* frequency) {
  if (!frequency) return false;
  *frequency = 1000000000;
  return true;
}

}  // namespace win32
