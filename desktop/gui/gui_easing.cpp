// desktop/gui/gui_easing.cpp - the easing curves and the colour blend.
#include "desktop/gui/gui_easing.h"

#include <cmath>

float guiEaseSmooth(float t) { return t * t * (3 - 2 * t); }

float guiEaseOut(float t) { return (3 - t * t) * t / 2; }

float guiEaseOvershoot(float t) {
  // Starts at 0, since exp(0) times cos(0) is 1, and rises above 1 while the cosine is negative.
  float damped = 1 - std::exp(-5.2f * t) * std::cos(8.168141f * t);
  if (t <= 0.7f) return damped;
  float u = (t - 0.7f) / 0.3f;
  return damped * (1 - u) + u;
}

uint32_t guiColorLerp(uint32_t a, uint32_t b, float t) {
  // Weights in 256ths: t = 0.5 gives 128 each, so blending 0 with 255 yields 32640 / 256 = 127.
  int32_t c = int32_t(t * 256), d = 256 - c;
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int32_t s = int32_t((b >> shift) & 0xff) * c + int32_t((a >> shift) & 0xff) * d;
    // Clamps for t outside 0 to 1, as an overshooting curve can give; negative sums become 0
    // before the unsigned cast.
    uint32_t channel = s < 256 ? 0 : s >= 65280 ? 255 : uint32_t(s / 256);
    result |= channel << shift;
  }
  return result;
}
