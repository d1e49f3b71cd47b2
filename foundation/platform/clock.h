// foundation/platform/clock.h - wall-clock, calendar and since-start times.
#pragma once

#include <cstdint>

// Seconds since the epoch, with microseconds.
double getWallTime();
// Whole seconds since the epoch.
long getUnixTime();

struct LocalTimeParts {
  int year;    // full, e.g. 2024
  int month;   // 1..12
  int day;     // 1..31
  int hour;
  int minute;
  int second;
};
void getLocalTimeParts(uint32_t time, LocalTimeParts& parts);

// Seconds since the first call, plus one: the first call returns about 1.
float getTimeSinceStart();
