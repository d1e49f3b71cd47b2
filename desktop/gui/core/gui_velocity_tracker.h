// desktop/gui/core/gui_velocity_tracker.h - GUIVelocityTracker, the fling velocity of a touch from its recent positions.
//
// Samples fall into bins of 0.01 s; up to 15 bins are kept, so the velocity
// is taken over the last 0.15 s. Empty bins between samples are filled in
// linearly; a sample more than 20 bins past the last starts afresh.
#pragma once

#include "desktop/base/float_vectors.h"
#include <cstdint>

class GUIVelocityTracker {
 public:
  static constexpr int kBins = 15;
  static constexpr float kBinTime = 0.01f;

  void reset();
  // t in seconds.
  void addSample(float t, const Vec2f& p);
  // Pixels per second; (0, 0) with fewer than three bins.
  Vec2f velocity() const;

  float startTime = -1;  // −1: empty
  int32_t count = 0;
  Vec2f samples[kBins];

 private:
  void interpolate(int i0, int i1);
};
