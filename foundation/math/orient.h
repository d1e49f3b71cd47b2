// foundation/math/orient.h - Orient, an orientation given by three axis vectors.
//
// The axes are the local X, Y and Z directions in global coordinates; an
// orthonormal Orient is a rotation. Rotation angles (x, then y, then z, in
// radians) are the compact form that genotypes store.
#pragma once

#include "foundation/math/pt3d.h"

class Orient {
 public:
  Pt3D x, y, z;

  constexpr Orient() = default;
  constexpr Orient(const Pt3D& x, const Pt3D& y, const Pt3D& z) : x(x), y(y), z(z) {}
  // The identity rotated by the angles.
  explicit Orient(const Pt3D& angles);

  static const Orient identity;

  bool operator==(const Orient& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Orient& o) const { return !(*this == o); }

  // Rotates the axes about global x by angles.x, then y, then z; a zero angle is skipped.
  void rotate(const Pt3D& angles);
  // global = local.x*x + local.y*y + local.z*z.
  void transform(Pt3D& global, const Pt3D& local) const;
  Pt3D transform(const Pt3D& local) const;
  // local = (global.x, global.y, global.z): the inverse for orthonormal axes.
  void revTransform(Pt3D& local, const Pt3D& global) const;
  Pt3D revTransform(const Pt3D& global) const;
  // Each axis of in through transform / revTransform.
  void transformOrient(Orient& out, const Orient& in) const;
  void revTransformOrient(Orient& out, const Orient& in) const;

  // x along dir, y and z a perpendicular pair (z = x cross y).
  void lookAt(const Pt3D& dir);
  // x along dir, z towards dir2; falls back to lookAt(dir) when they are parallel.
  void lookAtDir(const Pt3D& dir, const Pt3D& dir2);
  // True only when all three axes could be normalised.
  bool orthonormalize();
  void getAngles(Pt3D& angles) const;
  Pt3D getAngles() const;

  // Rows of a 3x4 rotation matrix (the fourth column ignored) become the axes.
  void fromMatrix34(const double* rows);
  // Rows x, y, z each followed by 0, then (0, 0, 0, 1).
  void toMatrix44(double* out) const;
};
