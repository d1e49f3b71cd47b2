// viewer/style/visual_model_colors.h - VisualModelColors, a creature's colour and brightness and the light colours made from them.
#pragma once

#include <cstdint>

struct VisualModelColors {
  // Both setters recompute the light colours and answer true when the value changed.
  bool setColor(int32_t rgb);
  bool setBrightness(double value);

  int32_t color = 0xFFFFFF;  // 0xRRGGBB
  double brightness = 1;
  float ambient[3] = {0.2f, 0.2f, 0.2f};
  float diffuse[3] = {1, 1, 1};

 private:
  void update();
};
