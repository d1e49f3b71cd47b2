// desktop/gui/core/gui_settings.cpp - the shared GUI sizes and times with their start values.
#include "desktop/gui/core/gui_settings.h"

float guiDragThreshold = 10;
float guiDefaultTextSize = 0;
float guiFadeTime = 0.5f;
float guiHoldTime = 1.0f;
