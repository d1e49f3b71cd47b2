// tests/desktop/scene/c_mesh_builder_test.cpp - appending, finding and sharing vertices, triangles by primitive, the 16-bit index limit, emptying.
#include "desktop/scene/c_mesh_builder.h"

#include "tests/desktop/scene/mesh_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// findOrAppendVertex returns the index of a match or of the vertex it has just added; findVertex
// returns -1 and adds nothing. That is why (7,8,9) becomes index 2 afterwards and the mesh ends
// with three positions.
TEST(CMeshBuilder, FindsAVertexPracticallyAtTheSamePosition) {
  CountedRef<CMesh> mesh = meshOf({{1, 2, 3}, {4, 5, 6}});
  CMeshBuilder builder(*mesh.get());
  MeshVertex v;
  v.position = {4, 5, 6 + 1e-12f};
  EXPECT_EQ(builder.findOrAppendVertex(v), 1);
  EXPECT_EQ(builder.findVertex({7, 8, 9}), -1);
  v.position = {7, 8, 9};
  EXPECT_EQ(builder.findOrAppendVertex(v), 2);
  EXPECT_EQ(mesh->positions.size(), 3u);
}

// The lists grow independently, so a vertex without a normal leaves the normals empty instead of
// padding them.
TEST(CMeshBuilder, AppendsOnlyTheAttributesAVertexHas) {
  CountedRef<CMesh> mesh = meshOf({});
  CMeshBuilder builder(*mesh.get());
  MeshVertex v;
  v.hasTexCoord = true;
  v.texCoord[0] = 0.25f;
  v.texCoord[1] = 0.75f;
  v.hasColour = true;
  v.colour = 0xff00ff00u;
  // Cleared here so that the flag checked at the end can come only from appendVertex.
  mesh->dirty = false;
  EXPECT_EQ(builder.appendVertex(v), 0);
  EXPECT_TRUE(mesh->normals.empty());
  EXPECT_EQ(mesh->texCoords, (std::vector<float>{0.25f, 0.75f}));
  EXPECT_EQ(mesh->colors, (std::vector<uint32_t>{0xff00ff00u}));
  EXPECT_TRUE(mesh->dirty);
}

// In the shared list the first triangle stores vertices 0, 1, 2. The second finds (0,1,0) as 2 and
// (1,0,0) as 1 and appends (1,1,0) as 3, hence the indices 2, 1, 3. Unshared triangles append all
// three corners, giving 6 positions and no indices. addTriangle returns true even for the plain
// strip, where it adds nothing.
TEST(CMeshBuilder, TrianglesByPrimitiveAndSharing) {
  struct Case {
    const char* what;
    int primitive;
    bool share;
    size_t positions;
    std::vector<uint16_t> indices;
  };
  // Two triangles sharing the edge (1,0,0)-(0,1,0).
  const Case cases[] = {
      {"shared list", GL_TRIANGLES, true, 4, {0, 1, 2, 2, 1, 3}},
      {"plain list", GL_TRIANGLES, false, 6, {}},
      {"shared strip: vertices without indices", GL_TRIANGLE_STRIP, true, 4, {}},
      {"plain strip: nothing", GL_TRIANGLE_STRIP, false, 0, {}},
  };
  for (const Case& c : cases) {
    CountedRef<CMesh> mesh = meshOf({}, {}, c.primitive);
    CMeshBuilder builder(*mesh.get(), c.share);
    EXPECT_TRUE(builder.addTriangle(Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{0, 1, 0})) << c.what;
    EXPECT_TRUE(builder.addTriangle(Vec3f{0, 1, 0}, Vec3f{1, 0, 0}, Vec3f{1, 1, 0})) << c.what;
    EXPECT_EQ(mesh->positions.size(), c.positions) << c.what;
    EXPECT_EQ(mesh->indices, c.indices) << c.what;
  }
}

// The mesh starts full: 65536 positions use up the indices 0 to 65535. A triangle made of existing
// corners is still accepted, including one at index 65535, but a new corner would need 65536.
TEST(CMeshBuilder, RefusesIndicesPastTheSixteenBitRange) {
  CountedRef<CMesh> mesh = meshOf({});
  mesh->positions.resize(65536);
  // Distinct x values make the position at x = i match index i and no other.
  for (size_t i = 0; i < mesh->positions.size(); i++) mesh->positions[i] = {float(i), 0, 0};
  CMeshBuilder builder(*mesh.get(), true);
  LogCapture log;
  EXPECT_TRUE(builder.addTriangle(Vec3f{65535, 0, 0}, Vec3f{0, 0, 0}, Vec3f{1, 0, 0}));
  EXPECT_EQ(mesh->indices, (std::vector<uint16_t>{65535, 0, 1}));
  // Two of the corners exist and the third does not. A refused triangle must leave both positions
  // and indices as they were, and the two refusals together log a single error.
  EXPECT_FALSE(builder.addTriangle(Vec3f{0, 0, 0}, Vec3f{-1, 0, 0}, Vec3f{1, 0, 0}));
  EXPECT_FALSE(builder.addTriangle(Vec3f{0, 0, 0}, Vec3f{-2, 0, 0}, Vec3f{1, 0, 0}));
  EXPECT_EQ(mesh->positions.size(), 65536u);
  EXPECT_EQ(mesh->indices.size(), 3u);
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.has("MeshBuilder", "addTriangle", LOG_ERROR));
}

TEST(CMeshBuilder, ClearMeshArraysKeepsTheTangents) {
  // The indices 0, 0, 0 make no visible triangle; they are there so that the index list has
  // something to empty.
  CountedRef<CMesh> mesh = meshOf({{0, 0, 0}}, {0, 0, 0});
  mesh->normals = {{0, 0, 1}};
  mesh->colors = {1};
  mesh->texCoords = {0, 0};
  mesh->tangents = {1, 0, 0, 1};
  clearMeshArrays(*mesh.get());
  EXPECT_TRUE(mesh->positions.empty() && mesh->normals.empty() && mesh->colors.empty() && mesh->texCoords.empty() &&
              mesh->indices.empty());
  EXPECT_EQ(mesh->tangents.size(), 4u);
}

}  // namespace
