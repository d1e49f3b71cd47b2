// desktop/scene/body_shadows.cpp - the soft shadow quads under a creature's parts and sticks.
#include "desktop/scene/body_shadows.h"

#include <cmath>

namespace {

// Computes ground quads that grow and fade as the element above them rises. Both shadow functions
// turn height into a factor that is 1 on the ground and 0 at 5 above it, fill the result through
// setCorner, and leave it untouched when they return false.
void setCorner(ShadowQuad& quad, int i, double x, double y, double z) {
  quad.corners[i][0] = float(x);
  quad.corners[i][1] = float(y);
  quad.corners[i][2] = float(z);
}

}  // namespace

bool stickShadow(const Pt3D& p, double groundP, const Pt3D& q, double groundQ, double size, ShadowQuad& out) {
  const double dx = p.x - q.x, dy = p.y - q.y;
  const double horizontal = std::sqrt(dx * dx + dy * dy);
  if (!(horizontal >= std::fabs(groundP - groundQ))) return false;
  const double a = 1 - (p.z - groundP) / 5, c = 1 - (q.z - groundQ) / 5;
  if (a < 0 && c < 0) return false;
  const double closeness = ((a < 1 ? a : 1) + (c < 1 ? c : 1)) / 2;
  const double h = 1.2 - closeness;
  double u, v;
  // A nearly upright stick has no usable direction and could divide by zero, so its quad is laid
  // along x.
  if (horizontal < 0.02) {
    u = h * size;
    v = 0;
  } else {
    u = h * size * dx / horizontal;
    v = h * size * dy / horizontal;
  }
  // (u, v) points along the stick and (v, -u) across it, so the quad reaches h · size beyond each
  // end and to each side.
  setCorner(out, 0, p.x + u + v, p.y + v - u, groundP);
  setCorner(out, 1, p.x + u - v, p.y + v + u, groundP);
  setCorner(out, 2, q.x - u - v, q.y - v + u, groundQ);
  setCorner(out, 3, q.x - u + v, q.y - v - u, groundQ);
  out.alpha = float(0.5 * closeness * closeness);
  return true;
}

bool partShadow(const Pt3D& p, double ground, double size, ShadowQuad& out) {
  const double a = 1 - (p.z - ground) / 5;
  if (!(a >= 0)) return false;
  double half = size, e = 1;
  if (a < 1) {
    // At height 2.5, a is 0.5: half becomes 1.5 · size and alpha 0.8 · 0.25 = 0.2.
    half = size * (2 - a);
    e = a;
  }
  setCorner(out, 0, p.x - half, p.y - half, ground);
  setCorner(out, 1, p.x + half, p.y - half, ground);
  setCorner(out, 2, p.x + half, p.y + half, ground);
  setCorner(out, 3, p.x - half, p.y + half, ground);
  out.alpha = float(0.8 * e * e);
  return true;
}
