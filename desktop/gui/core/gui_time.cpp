// desktop/gui/core/gui_time.cpp - the GUI time, a float copy of the application clock.
#include "desktop/gui/core/gui_time.h"

#include "desktop/base/app_clock.h"
#include <cmath>

namespace {
float currentGuiTime = 0;
}

float guiTime() { return currentGuiTime; }

void guiUpdateTime() { currentGuiTime = float(appTime()); }

bool guiBlinkPhase() { return std::fmod(currentGuiTime, 1.0f) < 0.5f; }
