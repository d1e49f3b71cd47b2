// sim/camera/camera.h - Camera, where the world is looked at from: target, orientation, eye, distance and view angle.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"

class Camera {
 public:
  virtual ~Camera() = default;
  virtual Pt3D getTarget() = 0;
  // Its x axis is the view direction.
  virtual Orient getOrient() = 0;
  // The eye.
  virtual Pt3D getPosition() = 0;
  virtual double getDistance() = 0;
  // Degrees.
  virtual double getViewAngle() = 0;
};
