// desktop/gui/core/gui_screen_scale.h - the effective resolution controls size themselves by, and centimetre/pixel conversions.
//
// Large screens are seen from further away, so their controls grow: +10 %
// per centimetre of mean screen side beyond 8 cm. The physical dpi is the
// first one ever given. GUI thread only.
#pragma once

// Recomputes the effective dpi (and guiDefaultTextSize); true when it changed.
bool guiSetScreenScale(int width, int height, int dpi);
float guiPhysicalDpi();
float guiEffectiveDpi();
// Forgets the resolution (the next screen sets the physical dpi again); for tests and shutdown.
void guiResetScreenScale();

float guiCmToPixels(float cm);
float guiPixelsToCm(float px);
float guiCmToPixelsPhysical(float cm);
float guiPixelsToCmPhysical(float px);
