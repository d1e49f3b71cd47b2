// canvas/simple_cam_rotator.h - SimpleCamRotator, turns a SimpleCamera by dragging, and keeps a flicked view turning.
//
// A drag turns the camera in its own frame: 50 pixels of horizontal motion
// are one radian about its z axis, 50 pixels of vertical motion one radian
// about its y axis. The last step of a drag stays and spinStep repeats it
// every frame, undamped, until the next press. Without a camera nothing
// turns (a scene may offer the rotator before any view gives it a camera).
#pragma once

#include "sim/camera/mouse_input.h"
#include <cstdint>

class CanvasDrawing;
class SimpleCamera;

class SimpleCamRotator : public MouseInput {
 public:
  // Neither is owned; either may be null.
  SimpleCamRotator(SimpleCamera* camera, CanvasDrawing* redraw) : camera(camera), redraw(redraw) {}

  // Starts a drag and stops a spin; returns flags.
  int32_t mouseDown(int x, int y, int32_t flags) override;
  // Ends the drag; the last steps stay as the spin.
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;

  // Once per frame: 1 when the camera turned by the spin and a redraw was asked, else 0.
  int spinStep();
  // Radians per spin step; an owner may preset them so that the view turns from the start.
  void setSpin(double aboutZ, double aboutY) {
    stepZ = aboutZ;
    stepY = aboutY;
  }

 protected:
  // Asks the redraw target's back-end to paint again.
  void refresh();
  // Null when there is none.
  SimpleCamera* rotatedCamera() { return camera; }

 private:
  // Turns the camera in its own frame: dy about its y axis, dz about its z axis.
  void rotate(double dz, double dy);

  SimpleCamera* camera;
  CanvasDrawing* redraw;
  int32_t lastX = 0, lastY = 0;
  double stepZ = 0, stepY = 0;
  bool dragging = false;
  int32_t rotationsSinceOrthonormalize = 0;
};
