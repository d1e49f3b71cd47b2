// tests/desktop/scene/body_meshes_test.cpp - the box, cylinder and stick meshes of body parts.
#include "desktop/scene/body_meshes.h"

#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_mesh.h"
#include "desktop/scene/mesh_triangle_iterator.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

float length(const Vec3f& v) { return std::sqrt(v.dot(v)); }

// Every list holds one entry per position, and the mesh waits for upload.
void expectComplete(const CMesh& mesh, const char* what) {
  EXPECT_EQ(mesh.normals.size(), mesh.positions.size()) << what;
  EXPECT_EQ(mesh.texCoords.size(), 2 * mesh.positions.size()) << what;
  EXPECT_TRUE(mesh.dirty) << what;
  EXPECT_EQ(mesh.getRefCount(), 1) << what;
}

TEST(BodyMeshes, TheBoxIsOneStripOfSixOutwardFaces) {
  CountedRef<CMesh> box = CountedRef<CMesh>::adopt(makeBoxMesh(0, 2, 3));
  expectComplete(*box.get(), "box");
  ASSERT_EQ(box->positions.size(), 24u);
  EXPECT_TRUE(box->indices.empty());
  EXPECT_EQ(box->primitive, GL_TRIANGLE_STRIP);
  const Vec3f half{0.001f, 2, 3};
  for (const Vec3f& p : box->positions) {
    EXPECT_FLOAT_EQ(std::fabs(p.x), half.x) << "a size below 0.001 is raised to 0.001";
    EXPECT_FLOAT_EQ(std::fabs(p.y), half.y);
    EXPECT_FLOAT_EQ(std::fabs(p.z), half.z);
  }
  // Each face's four vertices lie in the plane its normal points out of.
  for (size_t v = 0; v < 24; v++) {
    const Vec3f n = box->normals[v], p = box->positions[v];
    EXPECT_FLOAT_EQ(n.dot(p), std::fabs(n.x) * half.x + std::fabs(n.y) * half.y + std::fabs(n.z) * half.z) << v;
  }
  // The two triangles of every face wind counter-clockwise seen from outside, so culling keeps them.
  int t[3], faceTriangles = 0;
  for (MeshTriangleIterator it(*box.get()); !it.atEnd(); it.next()) {
    it.current(t);
    if (t[0] / 4 != t[1] / 4 || t[1] / 4 != t[2] / 4) continue;  // a joining triangle
    const Vec3f a = box->positions[size_t(t[0])];
    const Vec3f cross = (box->positions[size_t(t[1])] - a).cross(box->positions[size_t(t[2])] - a);
    EXPECT_GT(cross.dot(box->normals[size_t(t[0])]), 0) << t[0];
    faceTriangles++;
  }
  EXPECT_EQ(faceTriangles, 12);
  // The +x face repeats the texture once per unit: (2z, 2y) at its far corner.
  EXPECT_FLOAT_EQ(box->texCoords[2 * 7], 6);
  EXPECT_FLOAT_EQ(box->texCoords[2 * 7 + 1], 4);
}

TEST(BodyMeshes, QuadTextureCoordinatesAreAppended) {
  CMesh mesh;
  mesh.texCoords = {9, 9};
  appendQuadTexCoords(mesh, 0.5f, 2);
  EXPECT_EQ(mesh.texCoords, (std::vector<float>{9, 9, 0, 0, 1, 0, 0, 4, 1, 4}));
}

TEST(BodyMeshes, TheCylinderHasCapsAndARadialSide) {
  CountedRef<CMesh> cylinder = CountedRef<CMesh>::adopt(makeCylinderMesh(1, 0.5f, 0.25f));
  expectComplete(*cylinder.get(), "cylinder");
  ASSERT_EQ(cylinder->positions.size(), 240u);
  EXPECT_TRUE(cylinder->indices.empty());
  EXPECT_EQ(cylinder->primitive, GL_TRIANGLES);
  for (size_t v = 0; v < 240; v++) {
    const Vec3f p = cylinder->positions[v], n = cylinder->normals[v];
    EXPECT_FLOAT_EQ(std::fabs(p.x), 1) << v;
    EXPECT_NEAR(length(n), 1, 1e-6) << v;
    // On the rim (or the cap's centre) of the ellipse.
    const float e = (p.y / 0.5f) * (p.y / 0.5f) + (p.z / 0.25f) * (p.z / 0.25f);
    EXPECT_TRUE(std::fabs(e - 1) < 1e-5f || e == 0) << v;
  }
  // Caps face out along x; the side's normals are radial.
  EXPECT_EQ(cylinder->normals[0].x, 1);
  EXPECT_EQ(cylinder->positions[0].y, 0);
  EXPECT_EQ(cylinder->normals[239].x, -1);
  EXPECT_EQ(cylinder->positions[180].x, -1);
  for (size_t v = 60; v < 180; v++) EXPECT_EQ(cylinder->normals[v].x, 0) << v;
  // Seen from outside, every triangle winds counter-clockwise (its cross points away from the axis).
  int t[3];
  for (MeshTriangleIterator it(*cylinder.get()); !it.atEnd(); it.next()) {
    it.current(t);
    const Vec3f a = cylinder->positions[size_t(t[0])];
    const Vec3f cross = (cylinder->positions[size_t(t[1])] - a).cross(cylinder->positions[size_t(t[2])] - a);
    EXPECT_GT(cross.dot(cylinder->normals[size_t(t[0])]), 0) << t[0];
  }
  // The side's texture: (±x, θ·(y + z)/2); the closing vertex carries θ = 2π.
  EXPECT_FLOAT_EQ(cylinder->texCoords[2 * 61], -1);
  EXPECT_FLOAT_EQ(cylinder->texCoords[2 * 179 + 1], 6.28318531f * 0.375f);
  EXPECT_EQ(cylinder->positions[179].z, cylinder->positions[60].z) << "the last rim closes on the first";
}

TEST(BodyMeshes, TheStickIsAnIndexedOpenTube) {
  CountedRef<CMesh> stick = CountedRef<CMesh>::adopt(makeStickMesh(0.1f));
  expectComplete(*stick.get(), "stick");
  ASSERT_EQ(stick->positions.size(), 26u);
  ASSERT_EQ(stick->indices.size(), 26u);
  EXPECT_EQ(stick->primitive, GL_TRIANGLE_STRIP);
  MeshTriangleIterator first(*stick.get());
  int t[3];
  ASSERT_TRUE(first.current(t));
  EXPECT_EQ((std::vector<int>{t[0], t[1], t[2]}), (std::vector<int>{1, 0, 3}));
  for (size_t v = 0; v < 26; v++) {
    const Vec3f p = stick->positions[v];
    EXPECT_EQ(p.x, float(v % 2)) << v;
    EXPECT_NEAR(std::hypot(p.y, p.z), 0.1, 1e-6) << v;
    EXPECT_FLOAT_EQ(stick->texCoords[2 * v], float(v / 2) / 12) << v;
    EXPECT_EQ(stick->texCoords[2 * v + 1], float(v % 2)) << v;
  }
  EXPECT_EQ(stick->positions[24].z, stick->positions[0].z) << "ring 12 is ring 0 in position";
  CountedRef<CMesh> thin = CountedRef<CMesh>::adopt(makeStickMesh(std::nanf("")));
  EXPECT_FLOAT_EQ(thin->positions[0].y, 0.001f);
}

}  // namespace
