// desktop/scene/mesh_smooth_normals.cpp - averaging face normals at the vertices.
#include "desktop/scene/mesh_smooth_normals.h"

#include "desktop/scene/mesh_triangle_iterator.h"
#include <cmath>

void computeSmoothNormals(CMesh& mesh) {
  if (mesh.indices.empty()) return;
  std::vector<Vec3f> sums(mesh.positions.size());
  std::vector<int> counts(mesh.positions.size(), 0);
  int t[3];
  for (MeshTriangleIterator it(mesh); !it.atEnd(); it.next()) {
    it.current(t);
    const Vec3f p0 = mesh.positions[size_t(t[0])];
    const Vec3f face = (mesh.positions[size_t(t[1])] - p0).cross(mesh.positions[size_t(t[2])] - p0);
    const float length = std::sqrt(face.dot(face));
    // Coinciding corners give no direction, and a zero length must not be divided by.
    if (!(length > 0)) continue;
    const Vec3f unit = face * (1.0f / length);
    for (int corner : t) {
      sums[size_t(corner)] = sums[size_t(corner)] + unit;
      counts[size_t(corner)]++;
    }
  }
  mesh.normals.resize(mesh.positions.size());
  for (size_t i = 0; i < sums.size(); i++) {
    mesh.normals[i] = counts[i] ? sums[i] * (1.0f / float(counts[i])) : Vec3f{1, 0, 0};
  }
  mesh.dirty = true;
}
