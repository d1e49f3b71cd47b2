// desktop/scene/bone_wind.h - BoneWind, what a wind-driven skeleton needs of the wind: its tick, strength and large field.
#pragma once

#include "desktop/base/float_vectors.h"
#include <cstdint>

class BoneWind {
 public:
  virtual ~BoneWind() = default;
  // Changes whenever the wind moved on; a new value starts a new pose.
  virtual int32_t tick() const = 0;
  virtual float strength() const = 0;
  // One step of the large field, once per new tick.
  virtual void updateLargeField() = 0;
  // The large field's noise at a horizontal world point.
  virtual double sampleLargeField(float x, float z) = 0;
  // The large field's smoothed velocity: x along world x, y along world z.
  virtual Vec2f largeFieldVelocity() const = 0;
};
