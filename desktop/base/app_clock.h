// desktop/base/app_clock.h - appTime, the one clock of the desktop application, and its fixed-step mode.
//
// appTime is the system's wall clock plus an offset, unless a fixed time is
// set: a replay sets each event's time, and a fixed frame rate freezes the
// clock and advances it by one step per displayed frame. installAppClock
// (process_hooks.h) makes the core read it too, so simulation and script
// timing follow replayed and fixed-step time; only the event recorder reads
// the system's clock (getSystemWallTime).
#pragma once

// Seconds.
double appTime();
// Seconds since the clock's first reading here, plus one (the first call gives 1): frame times that start small.
float appElapsedTime();
// t ≥ 0 freezes the clock at t; a negative t returns to the wall clock.
void setAppTime(double t);
// Added to the wall clock while no fixed time is set.
void setAppTimeOffset(double offset);
// rate frames per second (0: no fixed step); freezes the clock at the
// current wall clock (without the offset) unless a fixed time is set already.
void setFixedStepRate(float rate);
float getFixedStepRate();
// Once per displayed frame: the fixed time advances by one step (nothing
// changes without a fixed rate); returns the fixed time.
double advanceFixedStep();
