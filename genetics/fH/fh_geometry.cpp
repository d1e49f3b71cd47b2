// genetics/fH/fh_geometry.cpp - sphere points and minimal rotations.
#include "genetics/fH/fh_geometry.h"

#include <cmath>

Pt3D fibonacciSpherePoint(int n, int k) {
  const double goldenAngle = 2.399963229728653;  // pi * (3 - sqrt(5))
  double z = 1 - (2.0 / n) * (k + 0.5);
  double r = std::sqrt(std::fmax(0.0, 1 - z * z));
  double angle = k * goldenAngle;
  Pt3D p(r * std::cos(angle), r * std::sin(angle), z);
  p.normalize();
  return p;
}

Orient rotationBetween(const Pt3D& from, const Pt3D& to) {
  Pt3D a = from, b = to;
  if (!a.normalize() || !b.normalize()) return Orient::identity;
  double c = a * b;
  double m[3][3];  // row-major rotation matrix
  if (1 + c <= 1e-12) {
    // Opposite: 2uu^T - I, u a unit vector perpendicular to a (crossed with its smallest axis).
    Pt3D axis = std::fabs(a.x) <= std::fabs(a.y) && std::fabs(a.x) <= std::fabs(a.z) ? Pt3D(1, 0, 0)
                : std::fabs(a.y) <= std::fabs(a.z)                                  ? Pt3D(0, 1, 0)
                                                                                     : Pt3D(0, 0, 1);
    Pt3D u;
    u.vectorProduct(a, axis);
    u.normalize();
    double uu[3] = {u.x, u.y, u.z};
    for (int i = 0; i < 3; i++)
      for (int j = 0; j < 3; j++) m[i][j] = 2 * uu[i] * uu[j] - (i == j ? 1 : 0);
  } else {
    // Rodrigues: I + [v]x + [v]x^2 / (1 + c), v = a x b.
    Pt3D v;
    v.vectorProduct(a, b);
    double k[3][3] = {{0, -v.z, v.y}, {v.z, 0, -v.x}, {-v.y, v.x, 0}};
    for (int i = 0; i < 3; i++)
      for (int j = 0; j < 3; j++) {
        double square = 0;
        for (int t = 0; t < 3; t++) square += k[i][t] * k[t][j];
        m[i][j] = (i == j ? 1 : 0) + k[i][j] + square / (1 + c);
      }
  }
  // Orient's axes are the matrix columns: transform(l) = x*l.x + y*l.y + z*l.z.
  return Orient(Pt3D(m[0][0], m[1][0], m[2][0]), Pt3D(m[0][1], m[1][1], m[2][1]), Pt3D(m[0][2], m[1][2], m[2][2]));
}
