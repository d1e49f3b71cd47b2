// desktop/scene/trackball_camera.h - TrackballCamera, a camera turned by a trackball drag that spins on after a flick.
//
// The view is a ball: dragging inside it tilts and turns the camera, dragging
// outside it rolls the view about its viewing axis. The orientation is sampled
// at least 0.1 s apart during a drag; a release within 0.2 s of the older
// sample keeps the turn between the two samples as a spin per 0.1 s, which
// spinStep applies undamped until the next press. Times are appTime's.
#pragma once

#include "sim/camera/camera.h"
#include "sim/camera/mouse_input.h"
#include <cstdint>

class TrackballCamera : public Camera, public MouseInput {
 public:
  Pt3D getTarget() override { return target; }
  Orient getOrient() override { return orient; }
  Pt3D getPosition() override { return target - orient.x * distance; }
  double getDistance() override { return distance; }
  double getViewAngle() override { return viewAngle; }

  // Only the first button: starts a drag and stops a spin; returns 1, else 0.
  int32_t mouseDown(int x, int y, int32_t flags) override;
  // Only the first button, while dragging: ends the drag, spinning on after a flick.
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;

  // Turns by the spin for dt seconds (at most 0.1 s of it): 1, or 0 when the spin is negligible.
  int spinStep(double dt);

  void setTarget(const Pt3D& p) { target = p; }
  void setDistance(double d) { distance = d; }
  void setOrient(const Orient& o) { orient = o; }
  // Radians, as Orient(angles).
  void setRotation(const Pt3D& angles) { orient = Orient(angles); }
  // Pixels of the view the pointer moves over; below 2 × 2 drags turn nothing.
  void setViewSize(int32_t width, int32_t height) {
    viewWidth = width;
    viewHeight = height;
  }
  // Rotation angles per 0.1 s.
  Pt3D getSpin() const { return spin; }
  void setSpin(const Pt3D& anglesPerStep) { spin = anglesPerStep; }

 private:
  void drag(int x, int y);

  Pt3D target;
  Orient orient = Orient::identity;
  Pt3D spin;
  Orient newerSample = Orient::identity, olderSample = Orient::identity;
  double newerTime = 0, olderTime = 0;
  double distance = 5;
  double viewAngle = 50;  // degrees
  bool dragging = false;
  double sensitivity = 5;  // radians per unit of normalised pointer motion
  int32_t lastX = 0, lastY = 0;
  int32_t viewWidth = 100, viewHeight = 100;
};
