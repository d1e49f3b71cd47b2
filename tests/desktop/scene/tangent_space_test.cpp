// tests/desktop/scene/tangent_space_test.cpp - tangent frames of small meshes, through the generator's callbacks and through CMesh.
#include "desktop/scene/tangent_space.h"

#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_mesh.h"
#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

// Faces given corner by corner; records what the generator stores.
struct Corner {
  Vec3f position, normal;
  float u, v;
};

struct Stored {
  Vec3f tangent, bitangent;
  float sign = 0;
  bool orientationPreserving = false;
};

struct FaceList {
  std::vector<std::vector<Corner>> faces;
  std::map<std::pair<int, int>, Stored> stored;  // by (face, corner)
  std::vector<std::pair<int, int>> tangentOrder;  // (face, corner) as storeTangent was called

  const Corner& at(const TangentSpaceContext* c, int face, int corner) const {
    (void)c;
    return faces[size_t(face)][size_t(corner)];
  }
  const Stored& result(int face, int corner) { return stored[std::make_pair(face, corner)]; }
  static FaceList& of(const TangentSpaceContext* c) { return *static_cast<FaceList*>(c->userData); }

  bool generate(const TangentSpaceInterface& fn) {
    TangentSpaceContext context;
    context.interface = &fn;
    context.userData = this;
    return TangentSpace::generate(context);
  }
};

const TangentSpaceInterface kFull = {
    [](const TangentSpaceContext* c) { return int(FaceList::of(c).faces.size()); },
    [](const TangentSpaceContext* c, int f) { return int(FaceList::of(c).faces[size_t(f)].size()); },
    [](const TangentSpaceContext* c, float out[3], int f, int i) {
      const Vec3f& p = FaceList::of(c).at(c, f, i).position;
      out[0] = p.x, out[1] = p.y, out[2] = p.z;
    },
    [](const TangentSpaceContext* c, float out[3], int f, int i) {
      const Vec3f& n = FaceList::of(c).at(c, f, i).normal;
      out[0] = n.x, out[1] = n.y, out[2] = n.z;
    },
    [](const TangentSpaceContext* c, float out[2], int f, int i) {
      out[0] = FaceList::of(c).at(c, f, i).u, out[1] = FaceList::of(c).at(c, f, i).v;
    },
    [](const TangentSpaceContext* c, const float t[3], float sign, int f, int i) {
      FaceList::of(c).tangentOrder.push_back({f, i});
      Stored& s = FaceList::of(c).stored[{f, i}];
      s.tangent = {t[0], t[1], t[2]};
      s.sign = sign;
    },
    [](const TangentSpaceContext* c, const float t[3], const float b[3], float, float, bool preserving, int f, int i) {
      Stored& s = FaceList::of(c).stored[{f, i}];
      s.bitangent = {b[0], b[1], b[2]};
      s.orientationPreserving = preserving;
      (void)t;
    },
};

void expectNear(const Vec3f& got, const Vec3f& want, const char* note) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << note;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << note;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << note;
}

// The unit square in the x-y plane facing +z, corners counter-clockwise from
// the origin; su and sv flip the texture axes.
std::vector<Corner> square(float su, float sv) {
  std::vector<Corner> out;
  const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& p : xy) out.push_back({{p[0], p[1], 0}, {0, 0, 1}, su * p[0], sv * p[1]});
  return out;
}

struct MappingCase {
  float su, sv;
  Vec3f tangent;
  float sign;
  const char* note;
};
const MappingCase kMappings[] = {
    {1, 1, {1, 0, 0}, 1, "u along +x, v along +y"},
    {1, -1, {1, 0, 0}, -1, "v along -y: mirrored"},
    {-1, 1, {-1, 0, 0}, -1, "u along -x: mirrored"},
};

TEST(TangentSpace, FlatSquareAsQuadFace) {
  for (const MappingCase& c : kMappings) {
    FaceList mesh;
    mesh.faces.push_back(square(c.su, c.sv));
    ASSERT_TRUE(mesh.generate(kFull)) << c.note;
    ASSERT_EQ(mesh.stored.size(), 4u) << c.note;
    for (const auto& [key, s] : mesh.stored) {
      expectNear(s.tangent, c.tangent, c.note);
      EXPECT_EQ(s.sign, c.sign) << c.note;
      EXPECT_EQ(s.orientationPreserving, c.sign > 0) << c.note;
      // bitangent = sign × (normal × tangent)
      expectNear(s.bitangent, Vec3f{0, 0, 1}.cross(c.tangent) * c.sign, c.note);
    }
  }
}

// Two triangles of one square through CMesh: four shared vertices.
CountedRef<CMesh> squareMesh(float su, float sv) {
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(new CMesh);
  for (const Corner& c : square(su, sv)) {
    mesh->positions.push_back(c.position);
    mesh->normals.push_back(c.normal);
    mesh->texCoords.push_back(c.u);
    mesh->texCoords.push_back(c.v);
  }
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

TEST(TangentSpace, MeshSquareGetsOneFramePerVertex) {
  for (const MappingCase& c : kMappings) {
    CountedRef<CMesh> mesh = squareMesh(c.su, c.sv);
    mesh->dirty = false;
    mesh->computeTangents();
    ASSERT_EQ(mesh->tangents.size(), 16u) << c.note;
    EXPECT_TRUE(mesh->dirty) << c.note;
    for (int v = 0; v < 4; v++) {
      const float* t = &mesh->tangents[size_t(4 * v)];
      expectNear({t[0], t[1], t[2]}, c.tangent, c.note);
      EXPECT_EQ(t[3], c.sign) << c.note << " vertex " << v;
    }
  }
}

TEST(TangentSpace, MeshWithoutTrianglesOrAttributesKeepsZeros) {
  struct Case {
    const char* note;
    void (*spoil)(CMesh&);
  };
  const Case cases[] = {
      {"every triangle degenerate", [](CMesh& m) { m.indices = {0, 0, 1, 2, 2, 3}; }},
      {"points only", [](CMesh& m) { m.primitive = GL_POINTS; }},
      {"no normals", [](CMesh& m) { m.normals.clear(); }},
      {"texture pairs short", [](CMesh& m) { m.texCoords.resize(6); }},
  };
  for (const Case& c : cases) {
    CountedRef<CMesh> mesh = squareMesh(1, 1);
    c.spoil(*mesh.get());
    mesh->computeTangents();
    EXPECT_EQ(mesh->tangents, std::vector<float>(16, 0.0f)) << c.note;
  }
}

TEST(TangentSpace, FailsWithoutTrianglesOrRequiredCallbacks) {
  FaceList pentagon;
  pentagon.faces.push_back(square(1, 1));
  pentagon.faces[0].push_back({{0.5f, 2, 0}, {0, 0, 1}, 0.5f, 2});
  EXPECT_FALSE(pentagon.generate(kFull));
  EXPECT_TRUE(pentagon.stored.empty());

  for (int slot = 0; slot < 5; slot++) {
    TangentSpaceInterface fn = kFull;
    if (slot == 0) fn.faceCount = nullptr;
    if (slot == 1) fn.cornerCount = nullptr;
    if (slot == 2) fn.position = nullptr;
    if (slot == 3) fn.normal = nullptr;
    if (slot == 4) fn.texCoord = nullptr;
    FaceList mesh;
    mesh.faces.push_back(square(1, 1));
    EXPECT_FALSE(mesh.generate(fn)) << "slot " << slot;
    EXPECT_TRUE(mesh.stored.empty()) << "slot " << slot;
  }
}

// Two triangles meeting along x = 1 with u along +x on the left and along +y
// on the right. Welded along the edge, the shared corners would average the
// two frames; with their texture coordinates differing they must not.
TEST(TangentSpace, SeamCornersWithOtherTextureCoordinatesStayApart) {
  const Vec3f up{0, 0, 1};
  FaceList mesh;
  mesh.faces.push_back({{{0, 0, 0}, up, 0, 0}, {{1, 0, 0}, up, 1, 0}, {{1, 1, 0}, up, 1, 1}});
  mesh.faces.push_back({{{1, 0, 0}, up, 5, 0}, {{2, 0, 0}, up, 5, -1}, {{1, 1, 0}, up, 6, 0}});
  ASSERT_TRUE(mesh.generate(kFull));
  for (int i = 0; i < 3; i++) {
    expectNear(mesh.result(0, i).tangent, {1, 0, 0}, "left");
    expectNear(mesh.result(1, i).tangent, {0, 1, 0}, "right");
    EXPECT_EQ(mesh.result(0, i).sign, 1.0f);
    EXPECT_EQ(mesh.result(1, i).sign, 1.0f);
  }

  // The same corners with equal texture coordinates along the seam do weld and blend.
  FaceList welded = mesh;
  welded.stored.clear();
  welded.faces[1][0].u = 1, welded.faces[1][0].v = 0;
  welded.faces[1][2].u = 1, welded.faces[1][2].v = 1;
  welded.faces[1][1].u = 2, welded.faces[1][1].v = -1;  // right frame (1, 1, 0) / √2
  ASSERT_TRUE(welded.generate(kFull));
  EXPECT_GT(welded.result(0, 1).tangent.y, 0.1f) << "no longer a pure +x frame";
}

// Sharing vertices 0 and 1, the second triangle's mapping is mirrored, so the
// two take separate frames there; the corner written last is kept.
TEST(TangentSpace, SharedVertexKeepsTheLaterCorner) {
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(new CMesh);
  mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  mesh->normals.assign(4, {0, 0, 1});
  mesh->texCoords = {0, 0, 1, 0, 0, 1, 0, 1};
  mesh->indices = {0, 1, 2, 1, 0, 3};
  mesh->computeTangents();
  const float wantSign[4] = {-1, -1, 1, -1};
  for (int v = 0; v < 4; v++) {
    const float* t = &mesh->tangents[size_t(4 * v)];
    expectNear({t[0], t[1], t[2]}, {1, 0, 0}, "tangent");
    EXPECT_EQ(t[3], wantSign[v]) << "vertex " << v;
  }
}

// A quad with one degenerate half gives its lone corner the frame of the good
// corner at the same position; an unmapped face takes any group's frame.
TEST(TangentSpace, DegenerateHalvesAndUnmappedTrianglesGetFrames) {
  FaceList mesh;
  std::vector<Corner> quad = square(1, 1);
  quad[3].position = quad[2].position;  // the half 0, 2, 3 collapses
  mesh.faces.push_back(quad);
  ASSERT_TRUE(mesh.generate(kFull));
  ASSERT_EQ(mesh.stored.size(), 4u);
  for (const auto& [key, s] : mesh.stored) {
    expectNear(s.tangent, {1, 0, 0}, "collapsed quad");
    EXPECT_EQ(s.sign, 1.0f);
  }

  FaceList fan;
  fan.faces.push_back(square(1, 1));
  fan.faces.push_back({{{1, 0, 0}, {0, 0, 1}, 1, 0}, {{2, 0, 0}, {0, 0, 1}, 1, 0}, {{1, 1, 0}, {0, 0, 1}, 1, 1}});
  fan.faces[1][1].u = 1;  // no texture area: this triangle has no frame of its own
  ASSERT_TRUE(fan.generate(kFull));
  expectNear(fan.result(1, 0).tangent, {1, 0, 0}, "joins the square's frame at a shared vertex");
}

// A soup of triangles, quads and other faces over a few shared values, so
// that welding, degenerate triangles, seams and mirrored mappings all occur:
// every corner of every triangle and quad is reported once, in order, finite.
TEST(TangentSpace, EveryCornerOfARandomSoupIsReportedInOrder) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return float(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  const Vec3f normals[3] = {{0, 0, 1}, {0, 1, 0}, {0.6f, 0, 0.8f}};
  for (int round = 0; round < 20; round++) {
    FaceList mesh;
    int expected = 0;
    for (int f = 0; f < 60; f++) {
      const int corners = 3 + int(pick(3));  // 3, 4 or 5
      std::vector<Corner> face;
      for (int i = 0; i < corners; i++)
        face.push_back({{pick(3), pick(3), pick(2)}, normals[int(pick(3))], pick(3) * 0.5f, pick(3) * 0.5f});
      if (corners < 5) expected += corners;
      mesh.faces.push_back(face);
    }
    TangentSpaceInterface fn = kFull;
    fn.storeFrame = nullptr;
    ASSERT_TRUE(mesh.generate(fn)) << "round " << round;
    const std::vector<std::pair<int, int>>& order = mesh.tangentOrder;
    ASSERT_EQ(int(order.size()), expected) << "round " << round;
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "round " << round;
    EXPECT_EQ(mesh.stored.size(), order.size()) << "each corner once";
    for (const auto& [key, s] : mesh.stored) {
      EXPECT_TRUE(std::isfinite(s.tangent.x) && std::isfinite(s.tangent.y) && std::isfinite(s.tangent.z));
      EXPECT_TRUE(s.sign == 1 || s.sign == -1);
    }
  }
}

}  // namespace
