// desktop/scene/szmatex/szmatex.h - Szmatex, the wind: a strength, a velocity and two scrolling noise fields over one smoothed random table.
//
// One instance serves the process (instance); nodes that sway compare the
// tick with their own to react once per tick. Strength and velocity stay 0
// until setWind is called. GUI thread only, but instance is made under a
// one-time guard.
#pragma once

#include "desktop/scene/szmatex/wind_field.h"
#include <cstdint>

class Szmatex {
 public:
  static constexpr int TABLE_SIZE = WindField::SIDE * WindField::SIDE;

  // A table of smoothed values from the shared random generator; calm.
  Szmatex();
  Szmatex(const Szmatex&) = delete;
  Szmatex& operator=(const Szmatex&) = delete;

  // Made on first use, kept to the end of the run.
  static Szmatex& instance();

  // Both fields scroll at (x, y) per second; strength is its length.
  void setWind(float x, float y);

  float strength = 0;
  int32_t tick = -1;
  float table[TABLE_SIZE];
  WindField large;  // cells of 500
  WindField small;  // cells of 60
};
