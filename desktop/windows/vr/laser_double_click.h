// desktop/windows/vr/laser_double_click.h - LaserDoubleClick, which marks a second quick press on one node.
#pragma once

class LaserDoubleClick {
 public:
  static constexpr int DOUBLE_CLICK_BIT = 0x80;
  static constexpr double INTERVAL = 0.4;  // seconds

  // The bit for a press on node at time (seconds): set when the previous press was on the same node within INTERVAL.
  int press(const void* node, double time);

 private:
  const void* lastNode = nullptr;
  double lastTime = 0;
};
