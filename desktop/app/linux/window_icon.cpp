// desktop/app/linux/window_icon.cpp - the window icons, drawn at start: a round green creature with two eyes.
#include "desktop/app/linux/window_icon.h"

namespace {

// One icon of side size; the shapes scale with it.
void addIcon(std::vector<unsigned long>& data, int size) {
  data.push_back(size);
  data.push_back(size);
  const double centre = size / 2.0, body = size * 0.45, eye = size * 0.09;
  const double eyeY = size * 0.4, leftEyeX = size * 0.35, rightEyeX = size * 0.65;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      const double px = x + 0.5, py = y + 0.5;
      auto inside = [&](double cx, double cy, double r) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; };
      unsigned long argb = 0x00000000;  // transparent
      if (inside(centre, centre, body)) argb = 0xff3fa34d;
      if (inside(leftEyeX, eyeY, eye) || inside(rightEyeX, eyeY, eye)) argb = 0xffffffff;
      data.push_back(argb);
    }
}

}  // namespace

const std::vector<unsigned long>& windowIconData() {
  static const std::vector<unsigned long> data = [] {
    std::vector<unsigned long> d;
    for (int size : {16, 32, 48}) addIcon(d, size);
    return d;
  }();
  return data;
}
