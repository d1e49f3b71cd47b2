// foundation/math/orient.cpp - Orient, an orientation given by three axis vectors.
#include "foundation/math/orient.h"

#include <cmath>

// Builds, turns and converts a frame of three axis vectors. Points go from local to global as a
// weighted sum of the axes and back by dot products, and whole frames go through the same two
// paths axis by axis. The inverse and the angles hold only for orthonormal axes, which
// orthonormalize restores after drift.
const Orient Orient::identity(Pt3D(1, 0, 0), Pt3D(0, 1, 0), Pt3D(0, 0, 1));

Orient::Orient(const Pt3D& angles) : Orient(identity) { rotate(angles); }

namespace {
// Rotates (a, b) by the angle with sine s and cosine c.
void turn(double& a, double& b, double s, double c) {
  // Both results are computed before either is stored, since b's formula needs the old a.
  double na = a * c - b * s;
  double nb = a * s + b * c;
  a = na;
  b = nb;
}
}  // namespace

void Orient::rotate(const Pt3D& angles) {
  Pt3D* axes[3] = {&x, &y, &z};
  if (angles.x != 0) {
    double s = std::sin(angles.x), c = std::cos(angles.x);
    for (Pt3D* v : axes) turn(v->y, v->z, s, c);
  }
  // A positive y angle turns global x towards z: pi/2 takes the axis (1,0,0) to about (0,0,1).
  // Pt3D::getAngles relies on this direction.
  if (angles.y != 0) {
    double s = std::sin(angles.y), c = std::cos(angles.y);
    for (Pt3D* v : axes) turn(v->x, v->z, s, c);
  }
  if (angles.z != 0) {
    double s = std::sin(angles.z), c = std::cos(angles.z);
    for (Pt3D* v : axes) turn(v->x, v->y, s, c);
  }
}

void Orient::transform(Pt3D& global, const Pt3D& local) const {
  global = x * local.x + y * local.y + z * local.z;
}

Pt3D Orient::transform(const Pt3D& local) const {
  Pt3D global;
  transform(global, local);
  return global;
}

void Orient::revTransform(Pt3D& local, const Pt3D& global) const {
  local = Pt3D(global * x, global * y, global * z);
}

Pt3D Orient::revTransform(const Pt3D& global) const {
  Pt3D local;
  revTransform(local, global);
  return local;
}

void Orient::transformOrient(Orient& out, const Orient& in) const {
  // Built aside so that out may be in or this object.
  Orient result(transform(in.x), transform(in.y), transform(in.z));
  out = result;
}

void Orient::revTransformOrient(Orient& out, const Orient& in) const {
  Orient result(revTransform(in.x), revTransform(in.y), revTransform(in.z));
  out = result;
}

void Orient::lookAt(const Pt3D& dir) {
  x = dir;
  x.normalize();
  // Picks a perpendicular that cannot vanish: x.x and x.z are both 0 only when x.y is the largest,
  // which goes to the other branch. For dir (0,0,2), x is (0,0,1), y (-1,0,0) and z (0,-1,0).
  if (std::fabs(x.y) <= std::fabs(x.x) && std::fabs(x.y) <= std::fabs(x.z))
    y = Pt3D(-x.z, 0, x.x);
  else
    y = Pt3D(-x.y, x.x, 0);
  y.normalize();
  z.vectorProduct(x, y);
}

void Orient::lookAtDir(const Pt3D& dir, const Pt3D& dir2) {
  x = dir;
  x.normalize();
  y.vectorProduct(dir2, x);
  // This is the part of dir2 perpendicular to x. For dir (2,0,0) and dir2 (3,0,4), y is (0,4,0)
  // and z (0,0,4) before scaling.
  z.vectorProduct(x, y);
  if (!y.normalize() || !z.normalize()) lookAt(dir);
}

bool Orient::orthonormalize() {
  // The old y is discarded; x keeps its direction and z is bent to fit.
  y.vectorProduct(z, x);
  z.vectorProduct(x, y);
  bool ok = x.normalize();
  // The call stands before && so that each axis is normalised even after a failure.
  ok = z.normalize() && ok;
  ok = y.normalize() && ok;
  return ok;
}

void Orient::getAngles(Pt3D& angles) const { Pt3D::getAngles(angles, x, z); }

Pt3D Orient::getAngles() const {
  Pt3D angles;
  getAngles(angles);
  return angles;
}

void Orient::fromMatrix34(const double* rows) {
  x = Pt3D(rows[0], rows[1], rows[2]);
  y = Pt3D(rows[4], rows[5], rows[6]);
  z = Pt3D(rows[8], rows[9], rows[10]);
}

void Orient::toMatrix44(double* out) const {
  const Pt3D* axes[3] = {&x, &y, &z};
  for (int r = 0; r < 3; r++) {
    out[r * 4 + 0] = axes[r]->x;
    out[r * 4 + 1] = axes[r]->y;
    out[r * 4 + 2] = axes[r]->z;
    out[r * 4 + 3] = 0;
  }
  out[12] = out[13] = out[14] = 0;
  out[15] = 1;
}
