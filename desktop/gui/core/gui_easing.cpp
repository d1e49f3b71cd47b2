// desktop/gui/core/gui_easing.cpp - the easing curves.
#include "desktop/gui/core/gui_easing.h"

#include <cmath>

// Shapes progress from 0 to 1; the overshooting curve fades its damped cosine into a straight run
// to 1 after 0.7.
float guiEaseSmooth(float t) { return t * t * (3 - 2 * t); }

float guiEaseOut(float t) { return (3 - t * t) * t / 2; }

float guiEaseOvershoot(float t) {
  float damped = 1 - std::exp(-5.2f * t) * std::cos(8.168141f * t);
  if (t <= 0.7f) return damped;
  float u = (t - 0.7f) / 0.3f;
  return damped * (1 - u) + u;
}
