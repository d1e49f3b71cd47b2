// foundation/platform/clock.h - wall-clock, calendar and since-start times.
//
// A program may install its own time source (setTimeSource): the desktop
// program's application clock follows replays and fixed frame rates, and the
// core's timing (getWallTime, getTimeSinceStart) follows it there.
#pragma once

#include "foundation/process_hooks.h"  // setTimeSource
#include <cstdint>

// Seconds since the epoch, with microseconds: the installed time source, or
// the system's clock when there is none.
double getWallTime();
// The system's clock whatever source is installed, for what must see real
// time (recording events as they happen).
double getSystemWallTime();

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

// Seconds since the first call, plus one: the first call returns about 1
// (exactly 1 under an installed source). Without a source it counts on a
// steady clock.
float getTimeSinceStart();
