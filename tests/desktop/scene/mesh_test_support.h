// tests/desktop/scene/mesh_test_support.h - small meshes and measures for the mesh utility tests.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_mesh.h"
#include "desktop/scene/mesh_triangle_iterator.h"
#include <cmath>
#include <initializer_list>
#include <vector>

// A mesh from positions and (optionally) indices.
inline CountedRef<CMesh> meshOf(std::initializer_list<Vec3f> positions, std::initializer_list<uint16_t> indices = {},
                                int primitive = GL_TRIANGLES) {
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(new CMesh);
  mesh->positions = positions;
  mesh->indices = indices;
  mesh->primitive = primitive;
  return mesh;
}

// The triangles' doubled vector areas, one per triangle, in iterator order.
inline std::vector<Vec3f> faceCrosses(const CMesh& mesh) {
  std::vector<Vec3f> out;
  int t[3];
  for (MeshTriangleIterator it(mesh); !it.atEnd(); it.next()) {
    it.current(t);
    const Vec3f p0 = mesh.positions[size_t(t[0])];
    out.push_back((mesh.positions[size_t(t[1])] - p0).cross(mesh.positions[size_t(t[2])] - p0));
  }
  return out;
}

// The summed area of the triangles facing along axis (0 x, 1 y, 2 z); -1 when one faces the other way.
inline float areaFacing(const CMesh& mesh, int axis) {
  float area = 0;
  for (const Vec3f& c : faceCrosses(mesh)) {
    const float along = axis == 0 ? c.x : axis == 1 ? c.y : c.z;
    if (along < 0) return -1;
    area += along / 2;
  }
  return area;
}
