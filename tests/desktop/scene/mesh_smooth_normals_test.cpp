// tests/desktop/scene/mesh_smooth_normals_test.cpp - averaged face normals, unused vertices, faces of zero area, plain meshes left alone.
#include "desktop/scene/mesh_smooth_normals.h"

#include "tests/desktop/scene/mesh_test_support.h"
#include <gtest/gtest.h>

namespace {

void expectNormal(const CMesh& mesh, size_t vertex, Vec3f expected) {
  ASSERT_LT(vertex, mesh.normals.size());
  const Vec3f n = mesh.normals[vertex];
  EXPECT_NEAR(n.x, expected.x, 1e-6f) << vertex;
  EXPECT_NEAR(n.y, expected.y, 1e-6f) << vertex;
  EXPECT_NEAR(n.z, expected.z, 1e-6f) << vertex;
}

TEST(ComputeSmoothNormals, AFlatSquareFacesItsWindingAndAnUnusedVertexGetsX) {
  CountedRef<CMesh> mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}}, {0, 1, 2, 2, 3, 0});
  computeSmoothNormals(*mesh.get());
  for (size_t i = 0; i < 4; i++) expectNormal(*mesh.get(), i, {0, 0, 1});
  expectNormal(*mesh.get(), 4, {1, 0, 0});
}

TEST(ComputeSmoothNormals, ASharedVertexGetsThePlainAverage) {
  // Vertex 0 is in a face along +x and one along +z.
  CountedRef<CMesh> mesh = meshOf({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 3, 1});
  computeSmoothNormals(*mesh.get());
  expectNormal(*mesh.get(), 0, {0.5f, 0, 0.5f});
  expectNormal(*mesh.get(), 2, {1, 0, 0});
  expectNormal(*mesh.get(), 3, {0, 0, 1});
}

TEST(ComputeSmoothNormals, AFaceOfZeroAreaIsLeftOut) {
  // Vertices 3 and 4 coincide with vertex 0; the face (0, 3, 4) has no direction.
  CountedRef<CMesh> mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2, 0, 3, 4});
  computeSmoothNormals(*mesh.get());
  expectNormal(*mesh.get(), 0, {0, 0, 1});
  expectNormal(*mesh.get(), 3, {1, 0, 0});
}

TEST(ComputeSmoothNormals, LeavesAMeshWithoutIndicesAlone) {
  CountedRef<CMesh> mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  computeSmoothNormals(*mesh.get());
  EXPECT_TRUE(mesh->normals.empty());
}

}  // namespace
