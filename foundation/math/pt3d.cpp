// foundation/math/pt3d.cpp - Pt3D, a 3D point or vector in double precision.
#include "foundation/math/pt3d.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

// Supplies the vector arithmetic beneath Orient, along with plane rotation helpers. Degenerate
// vectors get a fixed answer instead of NaN, and the thread's flag decides only whether that is
// logged, not the result. Extracting angles undoes the turns of Orient::rotate in reverse order, z
// first, so the two must keep the same signs and order.
thread_local bool geometryWarningsEnabled = true;

const Pt3D Pt3D::zero(0, 0, 0);

namespace {
// Below this a length or coordinate counts as zero.
constexpr double kTiny = 1e-50;
}  // namespace

double Pt3D::length() const { return std::sqrt(x * x + y * y + z * z); }

double Pt3D::distanceTo(const Pt3D& p) const { return (*this - p).length(); }

double Pt3D::manhattanDistanceTo(const Pt3D& p) const {
  return std::fabs(x - p.x) + std::fabs(y - p.y) + std::fabs(z - p.z);
}

bool Pt3D::normalize() {
  double len = length();
  // Written as a negated test so that a NaN length takes the fallback too.
  if (!(std::fabs(len) >= kTiny)) {
    // Logged before the fallback overwrites the components, so the message shows the original
    // vector.
    if (geometryWarningsEnabled)
      logPrintf("Pt3D", "normalize()", LOG_WARN, "vector[%g,%g,%g] too small", x, y, z);
    x = 1;
    y = 0;
    z = 0;
    return false;
  }
  x /= len;
  y /= len;
  z /= len;
  return true;
}

void Pt3D::getMin(const Pt3D& p) {
  // A NaN in p compares false and leaves this component as it was.
  x = std::min(x, p.x);
  y = std::min(y, p.y);
  z = std::min(z, p.z);
}

void Pt3D::getMax(const Pt3D& p) {
  x = std::max(x, p.x);
  y = std::max(y, p.y);
  z = std::max(z, p.z);
}

double Pt3D::minComponent() const { return std::min(x, std::min(y, z)); }
double Pt3D::maxComponent() const { return std::max(x, std::max(y, z)); }

void Pt3D::vectorProduct(const Pt3D& a, const Pt3D& b) {
  // Temporaries let a or b be this object.
  double nx = a.y * b.z - b.y * a.z;
  double ny = a.z * b.x - b.z * a.x;
  double nz = a.x * b.y - b.x * a.y;
  x = nx;
  y = ny;
  z = nz;
}

double Pt3D::getAngle(double x, double y) {
  // Tested explicitly because atan2 of two zeros can give pi, depending on their signs. Note that
  // x comes first here, unlike in atan2.
  if (x == 0 && y == 0) {
    if (geometryWarningsEnabled) logPrintf("Pt3D", "getAngle()", LOG_WARN, "atan2(%g,%g)", y, x);
    return 0;
  }
  return std::atan2(y, x);
}

void Pt3D::getAngles(Pt3D& angles, const Pt3D& X, const Pt3D& Z) {
  double zx, zy, e, c;
  if (std::fabs(X.x) > kTiny || std::fabs(X.y) > kTiny) {
    angles.z = std::atan2(X.y, X.x);
    double cz = std::cos(angles.z), sz = std::sin(angles.z);
    // Turning X back by angles.z leaves its horizontal length, which is not negative, so angles.y
    // stays within -pi/2 to pi/2. X (0,1,0) with Z (0,0,1) gives z = pi/2 and y = 0.
    angles.y = getAngle(X.x * cz + X.y * sz, X.z);
    zx = Z.x * cz + Z.y * sz;
    zy = Z.y * cz - Z.x * sz;
    e = std::cos(angles.y);
    c = -zx * std::sin(angles.y);
  } else {
    // X along the global Z axis.
    angles.z = 0;
    // Here the x and z turns share one line, so z is fixed at 0 and angles.x carries the whole
    // turn.
    if (X.z < 0) {
      angles.y = -M_PI / 2;
      c = Z.x;
    } else {
      angles.y = M_PI / 2;
      c = -Z.x;
    }
    zy = Z.y;
    e = 6.123233995736766e-17;  // cos(pi/2) as a double
  }
  // With the z and y turns undone, Z is (0, -sin, cos) of the x angle, hence the minus sign.
  angles.x = getAngle(e * Z.z + c, -zy);
}

void rotate2D(double& x, double& y, double angle) { rotate2D(x, y, std::sin(angle), std::cos(angle)); }

// Sine comes before cosine; swapped arguments would still compile.
void rotate2D(double& x, double& y, double sinA, double cosA) {
  double nx = x * cosA - y * sinA;
  double ny = x * sinA + y * cosA;
  x = nx;
  y = ny;
}

double length2D(double a, double b) { return std::sqrt(a * a + b * b); }
