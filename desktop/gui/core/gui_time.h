// desktop/gui/core/gui_time.h - the GUI time that animations, blinking and timed calls read.
//
// It is taken from the application clock at the start of every root draw and
// every pointer entry, so everything in one frame or one event sees one time.
#pragma once

// Seconds.
float guiTime();
// guiTime becomes the clock's GUI time now.
void guiUpdateTime();
// The application clock as GUI time: seconds from a fixed origin at most
// 2^12 s below it (0 while the clock is below 2^12 s), so a float keeps
// milliseconds even for a wall clock.
float guiClockNow();
// True in the first half of every GUI second (caret blinking).
bool guiBlinkPhase();
