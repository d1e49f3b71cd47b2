// desktop/base/matrix4.h - Matrix4, the 4×4 single-precision matrix of the 3D side (GL layout).
//
// m is column-major as GL takes it: element (row r, column c) is m[c·4 + r],
// the translation is m[12..14] and the last row m[3], m[7], m[11], m[15].
//
// Two flags let the common cases skip work. A set flag is a promise about the
// numbers; a clear flag only costs speed:
// - identity: known to be the identity. Any change clears it, and it is never
//   recomputed from the numbers (a matrix that happens to hold the identity
//   with the flag clear takes the ordinary paths).
// - affine: the last row is known to be exactly (0, 0, 0, 1). identity implies
//   affine. multiply, translate and scale use it to compute three rows only.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/base/quaternion.h"

class Matrix4 {
 public:
  float m[16];
  bool identity;
  bool affine;

  Matrix4() { setIdentity(); }
  // affineHint ≥ 0: affine = (hint ≠ 0); < 0: affine read from the last row (exact).
  Matrix4(const float values[16], int affineHint) { set(values, affineHint); }
  Matrix4(const double values[16], int affineHint) { set(values, affineHint); }

  void setIdentity();
  void set(const float values[16], int affineHint);
  void set(const double values[16], int affineHint);
  void updateAffineFlag();

  // Columns 0..2 = x, y, z; no translation; affine.
  static Matrix4 fromAxes(const Vec3f& x, const Vec3f& y, const Vec3f& z);
  void setAxes(const Vec3f& x, const Vec3f& y, const Vec3f& z);
  // rotation: three rows of four doubles (the fourth of each ignored); row i
  // becomes row i of the matrix.
  void setFromPose(const double position[3], const double rotation[12]);
  void setTranslation(const Vec3f& t);
  Vec3f getTranslation() const { return {m[12], m[13], m[14]}; }
  void getTranslation(Vec3f& out) const { out = getTranslation(); }
  Vec3f getAxisY() const { return {m[4], m[5], m[6]}; }
  Vec3f getAxisZ() const { return {m[8], m[9], m[10]}; }

  // The 3×3 part becomes Rz(z)·Ry(y)·Rx(x): x is applied first.
  void setRotationXYZ(const float angles[3]);
  void setRotationXYZ(const Vec3f& angles);
  void setRotationFromQuaternion(const Quaternion& q);
  static Matrix4 fromQuaternion(const Quaternion& q);
  // Of the 3×3 part (trace method).
  Quaternion toQuaternion() const;
  void copyRotation(const Matrix4& other);
  // A basis whose Z column is d as given (not normalised).
  static Matrix4 fromDirection(const Vec3f& d);

  // result = a × b; result may be a or b.
  static void multiply(const Matrix4& a, const Matrix4& b, Matrix4& result);
  // this = this × other.
  Matrix4 multiplyBy(const Matrix4& other);
  // this = this × T(t), this × S(s).
  void translate(const Vec3f& t);
  void scale(const Vec3f& s);
  // The axis must be of unit length.
  void rotate(float angle, const Vec3f& axis);
  // In the quaternion's Euler convention (Ry·Rz·Rx), unlike setRotationXYZ.
  void rotateEuler(const Vec3f& angles);
  void rotateQuaternion(const Quaternion& q);

  // The last row is ignored: nothing is divided by w.
  Vec3f transformPoint(const Vec3f& p) const;
  Vec3f transformVector(const Vec3f& v) const;
  void transformVectorInPlace(Vec3f& v) const { v = transformVector(v); }
  // The transposed 3×3 part times v.
  Vec3f inverseTransformVector(const Vec3f& v) const;
  void inverseTransformVectorInPlace(Vec3f& v) const { v = inverseTransformVector(v); }
  Vec3f addTranslation(const Vec3f& p) const;
  void addTranslationInPlace(Vec3f& p) const { p = addTranslation(p); }
  Vec3f subtractTranslation(const Vec3f& p) const;
  void subtractTranslationInPlace(Vec3f& p) const { p = subtractTranslation(p); }
  Vec4f transform4(const Vec4f& v) const;

  // For rotation plus translation only: scale and shear are not accounted for.
  Matrix4 rigidInverse() const;
  // The general inverse; the identity for a singular matrix.
  Matrix4 inverse() const;
  float determinant() const;

  static Matrix4 add(const Matrix4& a, const Matrix4& b);
  static Matrix4 subtract(const Matrix4& a, const Matrix4& b);
  static Matrix4 scaled(const Matrix4& a, float s);
  // Every element times s, in place; affine follows the new last row.
  Matrix4 scaleBy(float s);

 private:
  float at(int row, int column) const { return m[column * 4 + row]; }
  void setRotation3x3(const float columns[9]);
};
