// desktop/windows/vr/vr_motion.h - updateVRMotion, game-input driven aiming, turning and flying.
#pragma once

#include "desktop/windows/vr/laser_aim.h"
#include "desktop/windows/vr/vr_head.h"

class VRGameInput;

constexpr float VR_AIM_SPEED = 1;   // rad/s
constexpr float VR_TURN_SPEED = 2;  // rad/s
constexpr float VR_FLY_SPEED = 5;   // units/s

// One frame of dt seconds: the laser stick aims (within the limits), the
// laser buttons set the button bits; the movement stick turns the head
// (pitch with the modifier held, else yaw) and flies it (sideways with the
// modifier, else forwards). Unbound inputs do nothing.
void updateVRMotion(float dt, VRGameInput& input, LaserAim& aim, VRHead& head);
