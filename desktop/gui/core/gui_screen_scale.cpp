// desktop/gui/core/gui_screen_scale.cpp - effective dots per inch from the screen size.
#include "desktop/gui/core/gui_screen_scale.h"

#include "desktop/gui/core/gui_settings.h"
#include <cstdint>

namespace {

float physicalDpi = 0;
float effectiveDpi = 0;

// A screen with no resolution yet converts nothing rather than dividing by 0.
float perDpi(float value, float dpi) { return dpi > 0 ? value / dpi : 0; }

}  // namespace

bool guiSetScreenScale(int width, int height, int dpi) {
  if (physicalDpi == 0) physicalDpi = static_cast<float>(dpi);
  const float before = effectiveDpi;
  const int64_t meanSide = (int64_t(width) + height) / 2;  // the sum of two ints may not fit one
  const float s = (perDpi(static_cast<float>(meanSide), physicalDpi) * 2.54f - 8.0f) / 10.0f;
  effectiveDpi = s > 0 ? physicalDpi * (1 + s) : physicalDpi;
  guiDefaultTextSize = 0.7f * effectiveDpi / 2.54f;
  return effectiveDpi != before;
}

float guiPhysicalDpi() { return physicalDpi; }
float guiEffectiveDpi() { return effectiveDpi; }

void guiResetScreenScale() { physicalDpi = effectiveDpi = 0; }

float guiCmToPixels(float cm) { return cm * effectiveDpi / 2.54f; }
float guiPixelsToCm(float px) { return perDpi(px, effectiveDpi) * 2.54f; }
float guiCmToPixelsPhysical(float cm) { return cm * physicalDpi / 2.54f; }
float guiPixelsToCmPhysical(float px) { return perDpi(px, physicalDpi) * 2.54f; }
