// desktop/scene/szmatex/wind_field.h - WindField, a smooth noise over a 16 × 16 table that tiles the plane and scrolls with the wind.
#pragma once

#include <cstdint>

class WindField {
 public:
  static constexpr int SIDE = 16;  // table cells per period in each direction

  // table: SIDE·SIDE values, row index first, not owned. cell > 0: world size of one cell.
  void init(const float* table, float cell);
  // Scrolls by velocity × the time since the last update, at most once per
  // frame of the current render pass; nothing without a pass.
  void update();
  // The noise at a world position; repeats every SIDE cells and lies
  // between the table's smallest and largest value.
  float sample(float x, float y) const;

  const float* table = nullptr;
  int32_t lastFrame = 0;
  float cell = 1;
  float offsetX = 0, offsetY = 0;
  float smoothedVelocityX = 0, smoothedVelocityY = 0;
  float lastTime = 0;
  float period = SIDE;  // offsets wrap into [-period, period]
  float velocityX = 0, velocityY = 0;
};
