// neuro/image_feature.h - ImageFeature, the centre, length and angle of one image line.
#pragma once

#include <cmath>

struct ImageFeature {
  static constexpr int kComponents = 4;
  double values[kComponents] = {0, 0, 0, 0};  // centre x, centre y, length, angle

  ImageFeature() = default;
  // The angle is atan of the slope, pi/2 for a vertical line.
  ImageFeature(double x1, double y1, double x2, double y2) {
    values[0] = (x1 + x2) / 2;
    values[1] = (y1 + y2) / 2;
    values[2] = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    values[3] = x1 != x2 ? std::atan((y1 - y2) / (x1 - x2)) : 1.5707963267948966;
  }
  // 0 for an index outside 0..3.
  double component(int i) const { return i >= 0 && i < kComponents ? values[i] : 0.0; }
};
