// desktop/windows/vr/gui3d_root.cpp - the panel's plane and the GUI under a ray.
#include "desktop/windows/vr/gui3d_root.h"

#include "desktop/windows/vr/ray_hits.h"
#include <algorithm>
#include <cmath>

namespace {
Vec3f unit(float x, float y, float z) {
  const float n = std::sqrt(x * x + y * y + z * z);
  return n > 0 ? Vec3f{x / n, y / n, z / n} : Vec3f{0, 0, 0};
}
}  // namespace

GUI3DRoot::GUI3DRoot(float widthPixels, float heightPixels, float scale)
    : root(widthPixels, heightPixels), scale(std::max(1e-6f, scale)) {}

void GUI3DRoot::computeBounds() {
  const float w = root.getWidth() * scale, h = root.getHeight() * scale;
  setBounds({w / 2, h / 2, 0}, std::sqrt(w * w + h * h) / 2);
}

RayHit GUI3DRoot::intersect(const Vec3f& origin, const Vec3f& direction) {
  const Matrix4& m = worldMatrix();
  PanelFrame p;
  p.origin = {m.m[12], m.m[13], m.m[14]};
  p.axisX = unit(m.m[0], m.m[1], m.m[2]);
  p.axisY = unit(m.m[4], m.m[5], m.m[6]);
  p.axisZ = unit(m.m[8], m.m[9], m.m[10]);
  p.scale = scale;
  p.width = root.getWidth();
  p.height = root.getHeight();
  const PanelHit ph = intersectPanel(origin, direction, p);
  RayHit h;
  if (!ph.hit) return h;
  // Only over a control, so the world behind shows through the panel's empty parts.
  const Vec2f pixel{ph.px, ph.py};
  const auto& controls = root.getChildren();
  if (std::none_of(controls.begin(), controls.end(), [&](GUIControl* c) { return c->hitTest(pixel); })) return h;
  h.node = this;
  h.distance = ph.distance;
  h.px = ph.px;
  h.py = ph.py;
  return h;
}
