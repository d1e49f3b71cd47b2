// desktop/gui/core/gui_time.h - the GUI time that animations, blinking and timed calls read.
//
// It is taken from the application clock at the start of every root draw and
// every pointer entry, so everything in one frame or one event sees one time.
#pragma once

// Seconds.
float guiTime();
// guiTime becomes appTime() now.
void guiUpdateTime();
// True in the first half of every GUI second (caret blinking).
bool guiBlinkPhase();
