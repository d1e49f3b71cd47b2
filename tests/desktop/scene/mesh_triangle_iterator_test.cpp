// tests/desktop/scene/mesh_triangle_iterator_test.cpp - triangles of indexed and plain lists and strips, degenerate ones skipped, corners read.
#include "desktop/scene/mesh_triangle_iterator.h"

#include "tests/desktop/scene/mesh_test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Strings the corner indices of every triangle the iterator stops at into one text, so a case can
// compare a whole walk at once. It also checks that current() succeeds as long as atEnd() is
// false. A mesh without triangles gives "".
std::string trianglesOf(const CMesh& mesh) {
  std::string out;
  int t[3];
  for (MeshTriangleIterator it(mesh); !it.atEnd(); it.next()) {
    EXPECT_TRUE(it.current(t));
    out += "(" + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]) + ")";
  }
  return out;
}

TEST(MeshTriangleIterator, WalksListsAndStrips) {
  const Vec3f p{};
  struct Case {
    const char* what;
    CountedRef<CMesh> mesh;
    const char* triangles;
  };
  // In a strip, each odd triangle has its first two corners swapped to keep the winding: positions
  // 1, 2, 3 come out as (2,1,3). In the indexed strip, positions 1 to 3 hold 1, 2, 2 and come out
  // as (2,1,2), which is kept although two corners are equal, while (2,2,3) is dropped.
  const Case cases[] = {
      {"indexed list", meshOf({p, p, p, p}, {0, 1, 2, 2, 3, 0}), "(0,1,2)(2,3,0)"},
      {"plain strip of five", meshOf({p, p, p, p, p}, {}, GL_TRIANGLE_STRIP), "(0,1,2)(2,1,3)(2,3,4)"},
      {"indexed strip skips (2,2,3)", meshOf({p, p, p, p}, {0, 1, 2, 2, 3}, GL_TRIANGLE_STRIP), "(0,1,2)(2,1,2)"},
      {"plain list of six", meshOf({p, p, p, p, p, p}), "(0,1,2)(3,4,5)"},
      {"leading degenerate skipped at the start", meshOf({p, p, p, p}, {0, 0, 1, 1, 2, 3}), "(1,2,3)"},
      {"empty list", meshOf({}), ""},
      {"lines have no triangles", meshOf({p, p, p}, {}, GL_LINES), ""},
      {"an index past the positions is skipped", meshOf({p, p, p}, {0, 1, 7, 0, 1, 2}), "(0,1,2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(trianglesOf(*c.mesh.get()), c.triangles) << c.what;
}

TEST(MeshTriangleIterator, OtherPrimitivesGiveNoTriangleAndEmptyCorners) {
  CountedRef<CMesh> mesh = meshOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {}, GL_LINES);
  mesh->normals.assign(3, {0, 0, 1});
  MeshTriangleIterator it(*mesh.get());
  int t[3];
  EXPECT_TRUE(it.atEnd());
  EXPECT_FALSE(it.current(t));
  MeshVertex corners[3];
  // These stale values let the loop below tell corners that were cleared from corners that were
  // left untouched. The mesh has normals too, so hasNormal staying false shows that nothing was
  // read from it.
  corners[0].hasNormal = true;
  corners[0].position = {5, 5, 5};
  it.corners(corners);
  for (const MeshVertex& v : corners) {
    EXPECT_FALSE(v.hasNormal || v.hasTexCoord || v.hasColour);
    EXPECT_EQ(v.position.x + v.position.y + v.position.z, 0);
  }
}

TEST(MeshTriangleIterator, CornersCarryTheListsTheMeshHas) {
  // The indices run backwards so that reading by corner number instead of by index would show.
  // Corner 0 is vertex 2, hence texCoords[4] and [5], which are 0.75 and 1, and the third colour.
  CountedRef<CMesh> mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {2, 1, 0});
  mesh->texCoords = {0, 0.5f, 1, 0.25f, 0.75f, 1};
  mesh->colors = {1, 2, 3};
  MeshVertex corners[3];
  MeshTriangleIterator(*mesh.get()).corners(corners);
  EXPECT_EQ(corners[0].position.y, 1);
  EXPECT_EQ(corners[1].position.x, 1);
  EXPECT_FALSE(corners[0].hasNormal);
  ASSERT_TRUE(corners[0].hasTexCoord && corners[0].hasColour);
  EXPECT_EQ(corners[0].texCoord[0], 0.75f);
  EXPECT_EQ(corners[0].texCoord[1], 1);
  EXPECT_EQ(corners[0].colour, 3u);
  EXPECT_EQ(corners[2].colour, 1u);
}

}  // namespace
