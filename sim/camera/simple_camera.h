// sim/camera/simple_camera.h - SimpleCamera, a camera given by target, orientation, distance and view angle.
//
// The eye always lies at target - distance * (orientation x axis). Every
// change raises changeCounter and copies it into the stamps of the aspects it
// touched, so a viewer can tell what changed since it last looked. The fits
// remember the last size they fitted and skip a request for (nearly) the same
// size, until something else moves the eye along its line of sight.
#pragma once

#include "sim/camera/camera.h"
#include <cstdint>

class SimpleCamera : public Camera {
 public:
  enum Aspect { TARGET = 0, ORIENTATION = 1, POSITION = 2, VIEW_ANGLE = 3, ASPECT_COUNT = 4 };
  static constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

  Pt3D getTarget() override { return target; }
  Orient getOrient() override { return orient; }
  Pt3D getPosition() override;
  double getDistance() override { return distance; }
  double getViewAngle() override { return viewAngle; }

  void setTarget(const Pt3D& p);
  // The eye stays; the camera turns to p and the distance becomes the eye's distance to p.
  void setTargetKeepPosition(const Pt3D& p);
  // Radians, as Orient(angles).
  void setRotation(const Pt3D& angles);
  void setOrient(const Orient& o);
  // The eye stays; the target moves along the new view direction.
  void setOrientKeepPosition(const Orient& o);
  void setDistance(double d);
  // The eye stays and turns towards p; the distance is kept.
  void lookAtKeepPosition(const Pt3D& p);
  // The camera turns around the target so that the eye lies on the side of p.
  void viewFrom(const Pt3D& p);
  // The view angle that shows size at the current distance.
  void fitViewAngle(double size);
  // The distance that shows size at the current view angle.
  void fitDistance(double size);
  // Moves the eye to p, the target moving with it.
  void setPosition(const Pt3D& p);

  int32_t changeCounter = 1;
  int32_t changeStamps[ASPECT_COUNT] = {1, 1, 1, 1};

 private:
  // One change touching the aspects whose bits (1 << Aspect) are set.
  void stamp(int aspects);

  Pt3D target;
  Pt3D positionCache;
  Orient orient = Orient::identity;
  double distance = 10;
  double viewAngle = 45;
  double lastFittedSize = 0;
  bool positionValid = false;
  bool fitValid = false;
};
