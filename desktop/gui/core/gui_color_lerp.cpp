// desktop/gui/core/gui_color_lerp.cpp - the channel-wise colour blend of animations and highlights.
#include "desktop/gui/core/gui_color_lerp.h"

// Weights every channel in 1/256 steps and clamps the sum, so an overshooting t cannot wrap: 0 to
// 255 at t 0.5 gives 32640 / 256 = 127.
uint32_t guiColorLerp(uint32_t a, uint32_t b, float t) {
  int32_t c = int32_t(t * 256), d = 256 - c;
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int32_t s = int32_t((b >> shift) & 0xff) * c + int32_t((a >> shift) & 0xff) * d;
    uint32_t channel = s < 256 ? 0 : s >= 65280 ? 255 : uint32_t(s / 256);
    result |= channel << shift;
  }
  return result;
}
