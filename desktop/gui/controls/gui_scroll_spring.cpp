// desktop/gui/controls/gui_scroll_spring.cpp - one frame of a scroll's coasting and spring-back.
#include "desktop/gui/controls/gui_scroll_spring.h"

#include <cmath>

namespace {

float boundOf(const GUIScrollSpring::Axis& axis, int side, float p) { return side < 0 ? axis.low : side > 0 ? axis.high : p; }

}  // namespace

bool GUIScrollSpring::step(float dt, Vec2f& position, Vec2f& velocity) const {
  bool moving = false;
  const int sideX = x.side(position.x), sideY = y.side(position.y);
  const bool outX = sideX != 0, outY = sideY != 0;
  const Vec2f bound{boundOf(x, sideX, position.x), boundOf(y, sideY, position.y)};
  // A spring towards the bound, damped so that it does not swing past it.
  const float k = std::exp(-50 * dt);
  auto spring = [&](float diff, float v) { return (diff * 400 - v * k) * dt + v * k + std::copysign(dt, diff); };
  if (outX) {
    velocity.x = spring(bound.x - position.x, velocity.x);
    moving = true;
  }
  if (outY) {
    velocity.y = spring(bound.y - position.y, velocity.y);
    moving = true;
  }
  if (std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y) > stopSpeed) moving = true;
  if (!moving) return false;
  Vec2f p{position.x + velocity.x * dt, position.y + velocity.y * dt};
  if (outX || outY) {
    // Crossing back over the bound ends the spring exactly there.
    if (outX != (x.side(p.x) != 0)) {
      p.x = bound.x;
      velocity.x = 0;
    }
    if (outY != (y.side(p.y) != 0)) {
      p.y = bound.y;
      velocity.y = 0;
    }
  }
  position = p;
  const float decay = std::exp(-1.5f * dt);
  velocity = {velocity.x * decay, velocity.y * decay};
  return true;
}
