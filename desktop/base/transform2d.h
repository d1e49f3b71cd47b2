// desktop/base/transform2d.h - Transform2D, the 3×3 affine transform that places every GUI control.
//
// m is column-major: (m[0], m[1]) is the image of the x axis and m[2] its
// projective term, (m[3], m[4], m[5]) the same for y, (m[6], m[7], m[8]) the
// translation and normally 1. A point maps to
// (m[0]x + m[3]y + m[6], m[1]x + m[4]y + m[7]); the projective row is never
// applied to points.
//
// Flags, as in Matrix4, promise something about the numbers when set:
// identity, and translationOnly (the linear part is the identity). Most
// controls are only translated, so those paths are kept short.
#pragma once

#include "desktop/base/float_vectors.h"

class Matrix4;

class Transform2D {
 public:
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  bool identity = true;
  bool translationOnly = true;

  // Identity linear part; identity is set when t is (0, 0) within 1e-20.
  void setTranslation(const Vec2f& t);
  // Keeps the linear part.
  void setTranslationPart(const Vec2f& t);
  // Copies the numbers; both flags cleared.
  void setMatrix(const Transform2D& other);
  static Transform2D rotation(float angle);
  void setRotationPart(float angle);
  // translationOnly, or a linear part within 1e-5 of the identity.
  bool isTranslation() const;

  // this = this × translation; clears identity even for (0, 0).
  void translate(float tx, float ty);
  void scale(float sx, float sy);
  // this = this × rotation(angle), angle in radians.
  void rotate(float angle);

  // result = a × b (projective terms ignored); result may be a or b.
  static void multiply(const Transform2D& a, const Transform2D& b, Transform2D& result);
  Transform2D multiplyBy(const Transform2D& other);

  Vec2f apply(const Vec2f& p) const;
  // The bounding rectangle of the mapped corners; a pure translation keeps
  // the sign of the size (a mirrored rectangle stays mirrored).
  Rectf applyToRect(const Rectf& r) const;
  // The identity for a singular transform.
  Transform2D inverse() const;
  // Within 1e-20 per element (translations: the offsets only).
  bool equals(const Transform2D& other) const;
  // Writes out.m only; out's flags are left as they are.
  void toMatrix4(Matrix4& out) const;

  // Angle, the two scales and the translation mixed separately (shear and
  // reflection are lost); exactly b at t = 1.
  static Transform2D interpolate(const Transform2D& a, const Transform2D& b, float t);
};

// from + the shorter signed difference (within one turn) times t.
float interpolateAngleDegrees(float from, float to, float t);
float interpolateAngle(float from, float to, float t);
