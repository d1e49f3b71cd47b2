// viewer/style/visual_model_colors.cpp - VisualModelColors, a creature's colour and brightness and the light colours made from them.
#include "viewer/style/visual_model_colors.h"

#include <cmath>

bool VisualModelColors::setColor(int32_t rgb) {
  if (rgb == color) return false;
  color = rgb;
  update();
  return true;
}

bool VisualModelColors::setBrightness(double value) {
  // A NaN never equals itself: recompute whenever one is involved.
  if (value == brightness && !std::isnan(value)) return false;
  brightness = value;
  update();
  return true;
}

void VisualModelColors::update() {
  for (int i = 0; i < 3; i++) {
    const int channel = (color >> (16 - 8 * i)) & 0xFF;
    diffuse[i] = static_cast<float>(channel / 255.0 * brightness);
    ambient[i] = diffuse[i] * 0.2f;
  }
}
