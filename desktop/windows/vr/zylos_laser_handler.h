// desktop/windows/vr/zylos_laser_handler.h - ZylosLaserHandler, the laser grabbing and dragging in the world as a mouse would.
//
// A press on the world builds the laser's virtual camera (LaserProjection)
// looking at the hit, and presses the world's pointer handler at the screen
// centre; dragging follows the ray across the plane through the grab point;
// release lets go where the last drag was. The secondary button asks for
// manipulation and a double click for selection, as the mouse's bits do.
#pragma once

#include "desktop/windows/vr/laser_event.h"
#include "desktop/windows/vr/laser_projection.h"
#include <cstdint>

class MouseInput;
struct VRLensSettings;

class ZylosLaserHandler : public LaserEventHandler {
 public:
  static constexpr uint32_t WORLD_FLAG = 0x10;
  static constexpr float HALF_WIDTH_FACTOR = 1.5f;

  // settings gives the field of view; neither it nor the target is owned.
  explicit ZylosLaserHandler(const VRLensSettings& settings) : settings(settings) {}

  void laserEvent(const LaserEvent& event) override;
  // The world's pointer handler, built over projection() (null: none); a
  // press the old one took does not go on with the new one.
  void setTarget(MouseInput* input) {
    target = input;
    pressed = false;
  }
  LaserProjection& projection() { return camera; }
  bool isPressed() const { return pressed; }

 private:
  const VRLensSettings& settings;
  MouseInput* target = nullptr;
  LaserProjection camera;
  bool pressed = false;
  int32_t flags = 0;
  int lastX = LaserProjection::SCREEN / 2, lastY = LaserProjection::SCREEN / 2;
};
