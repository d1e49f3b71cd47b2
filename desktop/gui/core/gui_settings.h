// desktop/gui/core/gui_settings.h - the process-wide sizes and times that controls share.
//
// The shell sets guiDragThreshold and guiDefaultTextSize when the screen
// changes; controls only read them. GUI thread only.
#pragma once

// Pixels a touch moves before it counts as a drag (10 until the shell knows the screen).
extern float guiDragThreshold;
// The default text size in pixels (0.7 cm once the screen is known).
extern float guiDefaultTextSize;
// Seconds of a fade in or out.
extern float guiFadeTime;
// Seconds a touch is held before it counts as a long press.
extern float guiHoldTime;
