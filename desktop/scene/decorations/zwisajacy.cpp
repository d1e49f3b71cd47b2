// desktop/scene/decorations/zwisajacy.cpp - the hanging object's tilt away from its swing, tending to 45 degrees.
#include "desktop/scene/decorations/zwisajacy.h"

#include "desktop/scene/decorations/linka.h"
#include "desktop/scene/decorations/wind_decoration_internal.h"
#include <cmath>
#include <numbers>

Zwisajacy::Zwisajacy(INode3D* a, const Vec3f& offset) : anchor(a), anchorOffset(offset) {}

Zwisajacy::Zwisajacy(Linka* r, float t) : rope(r), ropeT(t) {}

bool Zwisajacy::prepare() {
  Szmatex& w = wind();
  if (!windMovedOn(tick, w)) return true;
  const float dt = decorationStep(lastTime);
  // A rope wins over an anchor; with neither, the offset itself is the world position.
  const Vec3f q = rope     ? rope->pointAt(ropeT)
                  : anchor ? anchor->worldMatrix().transformPoint(anchorOffset)
                           : anchorOffset;
  const float n = w.large.sample(q.x, q.z);
  // A sample of 0.3 gives a wind factor of 0.005; one below -0.2 gives 0, so the wind term never
  // reverses.
  float f = (n + 0.2f) * 0.01f;
  if (f < 0) f = 0;
  // The smoothed point lags behind q, so their difference measures recent movement, which enters
  // the swing with a minus sign below.
  smoothedAttachment = smoothedAttachment * (1 - dt) + q * dt;
  const float e = w.large.smoothedVelocityX * f - (q.x - smoothedAttachment.x) * 0.01f;
  const float g = w.large.smoothedVelocityY * f - (q.z - smoothedAttachment.z) * 0.01f;
  const float swing = std::sqrt(e * e + g * g);
  Matrix4 m;
  if (swing > 0) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float yaw = std::atan2(e, g);
    m.rotate(yaw, Vec3f{0, 1, 0});
    // The angle is 0 without swing and approaches pi/4 as swing grows; yaw before and -yaw after
    // tilt along the swing direction without spinning the object.
    m.rotate(-(pi / 2 / (std::exp(-swing) + 1) - pi / 4), Vec3f{1, 0, 0});
    m.rotate(-yaw, Vec3f{0, 1, 0});
  }
  m.setTranslation(q);
  setTransform(m);
  return true;
}
