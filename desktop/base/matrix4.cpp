// desktop/base/matrix4.cpp - Matrix4 products, rotations and inverses.
#include "desktop/base/matrix4.h"

#include "foundation/platform/fp_trap_guard.h"
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool lastRowIsAffine(const float* m) { return m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1; }

}  // namespace

void Matrix4::setIdentity() {
  std::memcpy(m, kIdentity, sizeof m);
  identity = affine = true;
}

void Matrix4::set(const float values[16], int affineHint) {
  std::memcpy(m, values, sizeof m);
  identity = false;
  affine = affineHint >= 0 ? affineHint != 0 : lastRowIsAffine(m);
}

void Matrix4::set(const double values[16], int affineHint) {
  float converted[16];
  for (int i = 0; i < 16; i++) converted[i] = float(values[i]);
  set(converted, affineHint);
}

void Matrix4::updateAffineFlag() { affine = lastRowIsAffine(m); }

Matrix4 Matrix4::fromAxes(const Vec3f& x, const Vec3f& y, const Vec3f& z) {
  Matrix4 result;
  result.setAxes(x, y, z);
  return result;
}

void Matrix4::setAxes(const Vec3f& x, const Vec3f& y, const Vec3f& z) {
  const float columns[9] = {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
  setRotation3x3(columns);
}

void Matrix4::setRotation3x3(const float columns[9]) {
  for (int c = 0; c < 3; c++)
    for (int r = 0; r < 3; r++) m[c * 4 + r] = columns[c * 3 + r];
  identity = false;
}

void Matrix4::setFromPose(const double position[3], const double rotation[12]) {
  float columns[9];
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) columns[c * 3 + r] = float(rotation[r * 4 + c]);
  setRotation3x3(columns);
  setTranslation({float(position[0]), float(position[1]), float(position[2])});
  m[3] = m[7] = m[11] = 0;
  m[15] = 1;
  affine = true;
}

void Matrix4::setTranslation(const Vec3f& t) {
  m[12] = t.x;
  m[13] = t.y;
  m[14] = t.z;
  identity = false;
}

void Matrix4::setRotationXYZ(const float angles[3]) {
  float cx = std::cos(angles[0]), sx = std::sin(angles[0]);
  float cy = std::cos(angles[1]), sy = std::sin(angles[1]);
  float cz = std::cos(angles[2]), sz = std::sin(angles[2]);
  const float columns[9] = {cz * cy,
                            sz * cy,
                            -sy,
                            cz * sy * sx - sz * cx,
                            sz * sy * sx + cz * cx,
                            cy * sx,
                            cz * sy * cx + sz * sx,
                            sz * sy * cx - cz * sx,
                            cy * cx};
  setRotation3x3(columns);
}

void Matrix4::setRotationXYZ(const Vec3f& angles) {
  const float a[3] = {angles.x, angles.y, angles.z};
  setRotationXYZ(a);
}

void Matrix4::setRotationFromQuaternion(const Quaternion& q) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  const float columns[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
                            2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                            2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
  setRotation3x3(columns);
}

Matrix4 Matrix4::fromQuaternion(const Quaternion& q) {
  Matrix4 result;
  result.setRotationFromQuaternion(q);
  return result;
}

Quaternion Matrix4::toQuaternion() const {
  float trace = m[0] + m[5] + m[10] + m[15];
  if (trace >= 1) {
    float s = 2 * std::sqrt(trace);
    return {(m[6] - m[9]) / s, (m[8] - m[2]) / s, (m[1] - m[4]) / s, s / 4};
  }
  int i = m[0] > m[5] ? 0 : 1;
  if (m[10] > m[i * 5]) i = 2;
  int j = (i + 1) % 3, k = (i + 2) % 3;
  float s = 2 * std::sqrt(at(i, i) - at(j, j) - at(k, k) + 1);
  // Only a matrix that is no rotation meets s = 0 here; it answers non-finite
  // numbers rather than trapping.
  std::optional<FPTrapGuard> guard;
  if (s == 0) guard.emplace();
  float q[3];
  q[i] = s / 4;
  q[j] = (m[i * 4 + j] + m[j * 4 + i]) / s;
  q[k] = (m[i * 4 + k] + m[k * 4 + i]) / s;
  // The scalar part uses the same antisymmetric pair as the trace branch.
  static constexpr int kPairs[3][2] = {{6, 9}, {8, 2}, {1, 4}};
  float w = (m[kPairs[i][0]] - m[kPairs[i][1]]) / s;
  return {q[0], q[1], q[2], w};
}

void Matrix4::copyRotation(const Matrix4& other) {
  for (int c = 0; c < 3; c++)
    for (int r = 0; r < 3; r++) m[c * 4 + r] = other.m[c * 4 + r];
  if (!other.identity) identity = false;
}

Matrix4 Matrix4::fromDirection(const Vec3f& d) {
  Vec3f y;
  if (std::fabs(d.x) > std::fabs(d.z)) {
    float f = std::sqrt(d.x * d.x + d.y * d.y);
    y = {-d.y / f, d.x / f, 0};
  } else {
    float f = std::sqrt(d.z * d.z + d.y * d.y);
    y = {0, -d.z / f, d.y / f};
  }
  Matrix4 result = fromAxes(y.cross(d), y, d);
  return result;
}

void Matrix4::multiply(const Matrix4& a, const Matrix4& b, Matrix4& result) {
  if (a.identity) {
    result = b;
    return;
  }
  if (b.identity) {
    result = a;
    return;
  }
  const float* x = a.m;
  const float* y = b.m;
  float r[16];  // the destination may be a or b
  bool affine = a.affine && b.affine;
  if (affine) {
    // b's last row counts as (0, 0, 0, 1). Four rows are computed because
    // that vectorises; the last row is then written as it must be.
    for (int c = 0; c < 4; c++) {
      const float* column = y + c * 4;
      for (int row = 0; row < 4; row++)
        r[c * 4 + row] = x[row] * column[0] + x[4 + row] * column[1] + x[8 + row] * column[2];
    }
    for (int row = 0; row < 4; row++) r[12 + row] += x[12 + row];
    r[3] = r[7] = r[11] = 0;
    r[15] = 1;
  } else {
    for (int c = 0; c < 4; c++) {
      const float* column = y + c * 4;
      for (int row = 0; row < 4; row++)
        r[c * 4 + row] = x[row] * column[0] + x[4 + row] * column[1] + x[8 + row] * column[2] + x[12 + row] * column[3];
    }
  }
  std::memcpy(result.m, r, sizeof r);
  result.identity = false;
  result.affine = affine;
}

Matrix4 Matrix4::multiplyBy(const Matrix4& other) {
  multiply(*this, other, *this);
  return *this;
}

void Matrix4::translate(const Vec3f& t) {
  if (affine) {
    m[12] += m[0] * t.x + m[4] * t.y + m[8] * t.z;
    m[13] += m[1] * t.x + m[5] * t.y + m[9] * t.z;
    m[14] += m[2] * t.x + m[6] * t.y + m[10] * t.z;
    identity = false;
    return;
  }
  Matrix4 translation;
  translation.setTranslation(t);
  multiplyBy(translation);
}

void Matrix4::scale(const Vec3f& s) {
  if (affine) {
    const float factors[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; c++)
      for (int r = 0; r < 4; r++) m[c * 4 + r] *= factors[c];
    identity = false;
    return;
  }
  Matrix4 scaling;
  scaling.m[0] = s.x;
  scaling.m[5] = s.y;
  scaling.m[10] = s.z;
  scaling.identity = false;
  multiplyBy(scaling);
}

void Matrix4::rotate(float angle, const Vec3f& axis) { multiplyBy(fromQuaternion(Quaternion::fromAxisAngle(angle, axis))); }

void Matrix4::rotateEuler(const Vec3f& angles) { multiplyBy(fromQuaternion(Quaternion::fromEuler(angles))); }

void Matrix4::rotateQuaternion(const Quaternion& q) { multiplyBy(fromQuaternion(q)); }

Vec3f Matrix4::transformPoint(const Vec3f& p) const {
  if (identity) return p;
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3f Matrix4::transformVector(const Vec3f& v) const {
  if (identity) return v;
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec3f Matrix4::inverseTransformVector(const Vec3f& v) const {
  if (identity) return v;
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
          m[8] * v.x + m[9] * v.y + m[10] * v.z};
}

Vec3f Matrix4::addTranslation(const Vec3f& p) const { return identity ? p : p + getTranslation(); }

Vec3f Matrix4::subtractTranslation(const Vec3f& p) const { return identity ? p : p - getTranslation(); }

Vec4f Matrix4::transform4(const Vec4f& v) const {
  if (identity) return v;
  float r[4];
  for (int i = 0; i < 4; i++) r[i] = m[i] * v.x + m[4 + i] * v.y + m[8 + i] * v.z + m[12 + i] * v.w;
  return {r[0], r[1], r[2], r[3]};
}

Matrix4 Matrix4::rigidInverse() const {
  if (identity) return Matrix4();
  Matrix4 result;
  for (int c = 0; c < 3; c++)
    for (int r = 0; r < 3; r++) result.m[c * 4 + r] = m[r * 4 + c];
  result.identity = false;
  result.setTranslation(result.transformVector(-getTranslation()));
  return result;
}

float Matrix4::determinant() const {
  const float* a = m;
  return a[0] * (a[5] * (a[10] * a[15] - a[14] * a[11]) - a[9] * (a[6] * a[15] - a[14] * a[7]) +
                 a[13] * (a[6] * a[11] - a[10] * a[7])) -
         a[4] * (a[1] * (a[10] * a[15] - a[14] * a[11]) - a[9] * (a[2] * a[15] - a[14] * a[3]) +
                 a[13] * (a[2] * a[11] - a[10] * a[3])) +
         a[8] * (a[1] * (a[6] * a[15] - a[14] * a[7]) - a[5] * (a[2] * a[15] - a[14] * a[3]) +
                 a[13] * (a[2] * a[7] - a[6] * a[3])) -
         a[12] * (a[1] * (a[6] * a[11] - a[10] * a[7]) - a[5] * (a[2] * a[11] - a[10] * a[3]) +
                  a[9] * (a[2] * a[7] - a[6] * a[3]));
}

Matrix4 Matrix4::inverse() const {
  float det = determinant();
  // 1/0 would trap; a singular matrix has no inverse to give.
  if (det == 0) return Matrix4();
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  Matrix4 result(inv, 0);
  result.scaleBy(1 / det);
  return result;
}

Matrix4 Matrix4::add(const Matrix4& a, const Matrix4& b) {
  float sum[16];
  for (int i = 0; i < 16; i++) sum[i] = a.m[i] + b.m[i];
  return Matrix4(sum, -1);
}

Matrix4 Matrix4::subtract(const Matrix4& a, const Matrix4& b) {
  float difference[16];
  for (int i = 0; i < 16; i++) difference[i] = a.m[i] - b.m[i];
  return Matrix4(difference, -1);
}

Matrix4 Matrix4::scaled(const Matrix4& a, float s) {
  Matrix4 result = a;
  return result.scaleBy(s);
}

Matrix4 Matrix4::scaleBy(float s) {
  for (float& value : m) value *= s;
  identity = false;
  // Scaling reaches the last row too: m[15] becomes s.
  updateAffineFlag();
  return *this;
}
