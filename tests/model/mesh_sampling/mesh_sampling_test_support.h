// tests/model/mesh_sampling/mesh_sampling_test_support.h - what the sampler tests check points with.
#pragma once

#include "model/mesh_sampling/iterator.h"
#include "model/part.h"
#include "tests/model/model_test_support.h"
#include <cmath>
#include <vector>

// Every remaining point of the sampler.
inline std::vector<Pt3D> pointsOf(MeshBuilder::Iterator& sampler) {
  std::vector<Pt3D> out;
  Pt3D p;
  while (sampler.tryGetNext(p)) out.push_back(p);
  return out;
}

inline int countNear(const std::vector<Pt3D>& points, const Pt3D& q, double eps = 1e-9) {
  int n = 0;
  for (const Pt3D& p : points)
    if (p.distanceTo(q) < eps) n++;
  return n;
}

inline bool hasDuplicates(const std::vector<Pt3D>& points) {
  for (size_t i = 0; i < points.size(); i++)
    for (size_t j = i + 1; j < points.size(); j++)
      if (points[i].distanceTo(points[j]) < 1e-9) return true;
  return false;
}

// Distance of a world point from the surface of the Part's ellipsoid, as |sum - 1| of the implicit form.
inline double ellipsoidResidual(const Part& part, const Pt3D& q) {
  Pt3D l = part.o.revTransform(q - part.p);
  const Pt3D& s = part.scale;
  return std::fabs(l.x * l.x / (s.x * s.x) + l.y * l.y / (s.y * s.y) + l.z * l.z / (s.z * s.z) - 1);
}
