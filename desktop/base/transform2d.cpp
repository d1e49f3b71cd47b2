// desktop/base/transform2d.cpp - Transform2D products, inverse and interpolation.
#include "desktop/base/transform2d.h"

#include "desktop/base/matrix4.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr float kTiny = 1e-20f;

Transform2D translation(float x, float y) {
  Transform2D t;
  t.setTranslation({x, y});
  return t;
}

Transform2D fromLinear(float a, float b, float c, float d, float tx, float ty) {
  Transform2D t;
  t.m[0] = a;
  t.m[1] = b;
  t.m[2] = 0;
  t.m[3] = c;
  t.m[4] = d;
  t.m[5] = 0;
  t.m[6] = tx;
  t.m[7] = ty;
  t.m[8] = 1;
  t.identity = t.translationOnly = false;
  return t;
}

}  // namespace

void Transform2D::setTranslation(const Vec2f& t) {
  *this = Transform2D();
  m[6] = t.x;
  m[7] = t.y;
  identity = std::fabs(t.x) < kTiny && std::fabs(t.y) < kTiny;
}

void Transform2D::setTranslationPart(const Vec2f& t) {
  m[6] = t.x;
  m[7] = t.y;
  m[8] = 1;
  identity = identity && std::fabs(t.x) < kTiny && std::fabs(t.y) < kTiny;
}

void Transform2D::setMatrix(const Transform2D& other) {
  std::copy(other.m, other.m + 9, m);
  identity = translationOnly = false;
}

Transform2D Transform2D::rotation(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return fromLinear(c, s, -s, c, 0, 0);
}

void Transform2D::setRotationPart(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  const float linear[6] = {c, s, 0, -s, c, 0};
  std::copy(linear, linear + 6, m);  // the translation column stays as it was
  identity = translationOnly = false;
}

bool Transform2D::isTranslation() const {
  if (translationOnly) return true;
  const double limit = 1e-5;
  return std::fabs(double(m[0]) - 1) < limit && std::fabs(m[1]) < limit && std::fabs(m[2]) < limit &&
         std::fabs(m[3]) < limit && std::fabs(double(m[4]) - 1) < limit && std::fabs(m[5]) < limit;
}

void Transform2D::translate(float tx, float ty) {
  m[6] += m[0] * tx + m[3] * ty;
  m[7] += m[1] * tx + m[4] * ty;
  identity = false;
}

void Transform2D::scale(float sx, float sy) {
  for (int i = 0; i < 3; i++) {
    m[i] *= sx;
    m[3 + i] *= sy;
  }
  identity = translationOnly = false;
}

void Transform2D::rotate(float angle) { multiplyBy(rotation(angle)); }

void Transform2D::multiply(const Transform2D& a, const Transform2D& b, Transform2D& result) {
  if (a.identity) {
    result = b;
    return;
  }
  if (b.identity) {
    result = a;
    return;
  }
  if (a.isTranslation() && b.isTranslation()) {
    result = translation(a.m[6] + b.m[6], a.m[7] + b.m[7]);
    return;
  }
  result = fromLinear(a.m[0] * b.m[0] + a.m[3] * b.m[1], a.m[1] * b.m[0] + a.m[4] * b.m[1],
                      a.m[0] * b.m[3] + a.m[3] * b.m[4], a.m[1] * b.m[3] + a.m[4] * b.m[4],
                      a.m[0] * b.m[6] + a.m[3] * b.m[7] + a.m[6], a.m[1] * b.m[6] + a.m[4] * b.m[7] + a.m[7]);
}

Transform2D Transform2D::multiplyBy(const Transform2D& other) {
  multiply(*this, other, *this);
  return *this;
}

Vec2f Transform2D::apply(const Vec2f& p) const {
  if (identity) return p;
  return {m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]};
}

Rectf Transform2D::applyToRect(const Rectf& r) const {
  if (isTranslation()) {
    Vec2f p0 = apply({r.x, r.y}), p1 = apply({r.x + r.width, r.y + r.height});
    return {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
  }
  const Vec2f corners[4] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}), apply({r.x, r.y + r.height}),
                            apply({r.x + r.width, r.y + r.height})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2f& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Transform2D Transform2D::inverse() const {
  if (identity) return *this;
  if (isTranslation()) return translation(-m[6], -m[7]);
  // Cofactors of the column-major 3×3 matrix; c(r, k) is element (row r, column k).
  auto e = [this](int row, int column) { return m[column * 3 + row]; };
  float cof[9];
  for (int r = 0; r < 3; r++)
    for (int k = 0; k < 3; k++) {
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      cof[k * 3 + r] = e(r1, k1) * e(r2, k2) - e(r1, k2) * e(r2, k1);
    }
  float det = e(0, 0) * cof[0] + e(0, 1) * cof[3] + e(0, 2) * cof[6];
  // 1/0 would trap; a singular transform has no inverse to give.
  if (det == 0) return Transform2D();
  Transform2D result;
  // The inverse is the transposed cofactor matrix over the determinant.
  for (int r = 0; r < 3; r++)
    for (int k = 0; k < 3; k++) result.m[k * 3 + r] = cof[r * 3 + k] / det;
  result.identity = result.translationOnly = false;
  return result;
}

bool Transform2D::equals(const Transform2D& other) const {
  if (identity && other.identity) return true;
  if (isTranslation() && other.isTranslation())
    return std::fabs(m[6] - other.m[6]) < kTiny && std::fabs(m[7] - other.m[7]) < kTiny;
  for (int i = 0; i < 9; i++)
    if (std::fabs(m[i] - other.m[i]) > kTiny) return false;
  return true;
}

void Transform2D::toMatrix4(Matrix4& out) const {
  const float values[16] = {m[0], m[1], 0, m[2], m[3], m[4], 0, m[5], 0, 0, 1, 0, m[6], m[7], 0, m[8]};
  std::copy(values, values + 16, out.m);
}

Transform2D Transform2D::interpolate(const Transform2D& a, const Transform2D& b, float t) {
  if (std::fabs(t - 1) < kTiny) return b;
  float u = 1 - t;
  if (a.isTranslation() && b.isTranslation()) return translation(a.m[6] * u + b.m[6] * t, a.m[7] * u + b.m[7] * t);
  auto angleOf = [](const Transform2D& x) { return std::atan2(x.m[1], x.m[0]); };
  auto scaleX = [](const Transform2D& x) { return std::sqrt(x.m[0] * x.m[0] + x.m[1] * x.m[1]); };
  auto scaleY = [](const Transform2D& x) { return std::sqrt(x.m[3] * x.m[3] + x.m[4] * x.m[4]); };
  float angle = interpolateAngle(angleOf(a), angleOf(b), t);
  float sx = u * scaleX(a) + t * scaleX(b), sy = u * scaleY(a) + t * scaleY(b);
  float c = std::cos(angle), s = std::sin(angle);
  return fromLinear(c * sx, s * sx, -s * sy, c * sy, u * a.m[6] + t * b.m[6], u * a.m[7] + t * b.m[7]);
}

float interpolateAngleDegrees(float from, float to, float t) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  else if (d < -180) d += 360;
  return from + d * t;
}

float interpolateAngle(float from, float to, float t) {
  float d = std::fmod(to - from, 6.2831855f);
  if (double(d) > 3.141592653589793) d = float(double(d) - 6.283185307179586);
  else if (double(d) < -3.141592653589793) d = float(double(d) + 6.283185307179586);
  return from + d * t;
}
