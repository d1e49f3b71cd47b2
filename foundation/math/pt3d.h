// foundation/math/pt3d.h - Pt3D, a 3D point or vector in double precision.
//
// Degenerate input (normalising a vector shorter than 1e-50, the angle of the
// zero vector) answers a fixed fallback and logs a warning while
// geometryWarningsEnabled is true. Code that accepts such cases silences the
// warnings for a scope with GeometryWarningsOff.
#pragma once

// Per thread, so silencing one computation leaves other threads' warnings on; true at start.
extern thread_local bool geometryWarningsEnabled;

// Saves geometryWarningsEnabled, turns it off, restores the saved value when the scope ends.
class GeometryWarningsOff {
 public:
  GeometryWarningsOff() : saved(geometryWarningsEnabled) { geometryWarningsEnabled = false; }
  ~GeometryWarningsOff() { geometryWarningsEnabled = saved; }
  GeometryWarningsOff(const GeometryWarningsOff&) = delete;
  GeometryWarningsOff& operator=(const GeometryWarningsOff&) = delete;

 private:
  bool saved;
};

class Pt3D {
 public:
  double x = 0, y = 0, z = 0;

  constexpr Pt3D() = default;
  constexpr Pt3D(double x, double y, double z) : x(x), y(y), z(z) {}
  constexpr explicit Pt3D(double all) : x(all), y(all), z(all) {}

  static const Pt3D zero;

  Pt3D operator+(const Pt3D& p) const { return Pt3D(x + p.x, y + p.y, z + p.z); }
  Pt3D operator-(const Pt3D& p) const { return Pt3D(x - p.x, y - p.y, z - p.z); }
  Pt3D operator-() const { return Pt3D(-x, -y, -z); }
  Pt3D operator*(double s) const { return Pt3D(x * s, y * s, z * s); }
  Pt3D& operator+=(const Pt3D& p) { x += p.x; y += p.y; z += p.z; return *this; }
  Pt3D& operator-=(const Pt3D& p) { x -= p.x; y -= p.y; z -= p.z; return *this; }
  Pt3D& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  bool operator==(const Pt3D& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const Pt3D& p) const { return !(*this == p); }
  // Dot product.
  double operator*(const Pt3D& p) const { return x * p.x + y * p.y + z * p.z; }

  double length() const;
  double distanceTo(const Pt3D& p) const;
  double manhattanDistanceTo(const Pt3D& p) const;
  // Scales to length 1. Shorter than 1e-50: becomes (1,0,0) and answers false.
  bool normalize();
  // Component-wise minimum / maximum with p, in place.
  void getMin(const Pt3D& p);
  void getMax(const Pt3D& p);
  double minComponent() const;
  double maxComponent() const;
  // this = a x b.
  void vectorProduct(const Pt3D& a, const Pt3D& b);

  // atan2(y, x); 0 (and a warning) for the zero vector.
  static double getAngle(double x, double y);
  // Rotation angles of an orientation whose X axis points along X and whose Z axis lies along Z.
  static void getAngles(Pt3D& angles, const Pt3D& X, const Pt3D& Z);
};

// (x, y) rotated by angle in the plane.
void rotate2D(double& x, double& y, double angle);
void rotate2D(double& x, double& y, double sinA, double cosA);
double length2D(double a, double b);
