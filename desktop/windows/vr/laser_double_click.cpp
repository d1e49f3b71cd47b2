// desktop/windows/vr/laser_double_click.cpp - remembering the last press.
#include "desktop/windows/vr/laser_double_click.h"

// A press is double when it follows one on the same non-null node by less than INTERVAL.
int LaserDoubleClick::press(const void* node, double time) {
  const bool twice = node && node == lastNode && time - lastTime >= 0 && time - lastTime < INTERVAL;
  lastNode = node;
  lastTime = time;
  return twice ? DOUBLE_CLICK_BIT : 0;
}
