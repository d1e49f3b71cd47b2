// desktop/windows/platform/win32_timing.h - Sleep and the performance counter.
#pragma once

#include <cstdint>

namespace win32 {

// Suspends the calling thread for at least that many milliseconds.
void Sleep(unsigned milliseconds);
// A steady count of ticks since an arbitrary start; always true.
bool QueryPerformanceCounter(int64_t* count);
// Ticks per second of that count; always true.
bool QueryPerformanceFrequency(int64_t* frequency);

}  // namespace win32
