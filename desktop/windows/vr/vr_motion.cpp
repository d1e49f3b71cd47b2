// desktop/windows/vr/vr_motion.cpp - sticks and buttons into laser aim and head pose.
#include "desktop/windows/vr/vr_motion.h"

#include "desktop/windows/vr/game_input.h"
#include "desktop/windows/vr/vr_game_input.h"
#include <cmath>

namespace {
// Turns one frame of stick and button state into a new laser aim and head pose, scaling each speed
// by dt. The aim and the head are handled apart, each skipped when its stick is unbound. A
// negative index means unbound and reads here as not pressed, so it never reaches the state.
bool held(const GameInput& s, int i) { return i >= 0 && s.isPressed(i); }

void normalise(Quaternion& q) {
  const float n = std::sqrt(q.dot(q));
  if (n > 0) q /= n;
}
}  // namespace

void updateVRMotion(float dt, VRGameInput& input, LaserAim& aim, VRHead& head) {
  const GameInput* s = input.input();
  if (!s) return;
  if (input.laserStick >= 0) {
    const GameInput::State& st = s->states[input.laserStick];
    // A full push for 0.02 s changes the aim by 0.02 rad; pushing towards positive x lowers the
    // yaw.
    aim.setAim(aim.pitch + VR_AIM_SPEED * st.y * dt, aim.yaw - VR_AIM_SPEED * st.x * dt);
    const int buttons = (held(*s, input.laserSecondary) ? LaserAim::Secondary : 0) |
                        (held(*s, input.laserPrimary) || held(*s, input.laserPrimary2) ? LaserAim::Primary : 0);
    if (buttons != aim.buttons) aim.buttons = buttons;
  }
  if (input.moveStick < 0) return;
  const GameInput::State& st = s->states[input.moveStick];
  const bool modifier = held(*s, input.modifier);
  Quaternion turn;
  if (modifier) {
    if (!head.lockLevel) turn = Quaternion::fromAxisAngle(VR_TURN_SPEED * st.y * dt, Vec3f{1, 0, 0});
  } else {
    turn = Quaternion::fromAxisAngle(-VR_TURN_SPEED * st.x * dt, Vec3f{0, 1, 0});
  }
  // The turn is about the head's own axes.
  head.orientation = Quaternion::multiply(turn, head.orientation);
  // Repeated products drift from unit length, which would distort the vectors rotated below.
  normalise(head.orientation);
  if (head.lockLevel) head.level();
  Vec3f move = modifier ? Vec3f{VR_FLY_SPEED * st.x * dt, 0, 0} : Vec3f{0, 0, -VR_FLY_SPEED * st.y * dt};
  // Rotated by the orientation just updated, so the flight follows this frame's turn and
  // levelling.
  head.orientation.rotateVector(move);
  head.position = head.position + move;
}
