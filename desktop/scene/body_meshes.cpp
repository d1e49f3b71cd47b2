// desktop/scene/body_meshes.cpp - building the box, cylinder and stick meshes.
#include "desktop/scene/body_meshes.h"

#include "desktop/scene/c_mesh.h"
#include <cmath>

namespace {

// Generates vertex data for a box, a cylinder and a tube by filling parallel arrays of positions,
// normals and texture coordinates. Each builder first raises its sizes to the minimum, then emits
// vertices in an order that winds the surface triangles counter-clockwise as seen from outside.
// Vertices are repeated where normals or texture coordinates differ, which keeps edges sharp and
// lets the texture run a full turn.
constexpr float kMinSize = 0.001f;
constexpr int kCylinderSegments = 20;
constexpr int kStickSegments = 12;
constexpr float kTwoPi = 6.28318530717958647692f;

// NaN too becomes the minimum.
float atLeastMin(float v) { return v > kMinSize ? v : kMinSize; }

// A zero vector comes back unchanged instead of being divided by zero.
Vec3f normalized(const Vec3f& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Vec3f{v.x / length, v.y / length, v.z / length} : v;
}

// The arrays must grow in step: one position, one normal and two texture floats per vertex.
void addVertex(CMesh& mesh, const Vec3f& position, const Vec3f& normal, float u, float v) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.texCoords.push_back(u);
  mesh.texCoords.push_back(v);
}

}  // namespace

void appendQuadTexCoords(CMesh& mesh, float a, float b) {
  // a and b are half-extents, hence the doubling: a = 0.5 spans 0 to 1, one repeat. The order
  // matches the strip order of a box face's corners.
  const float corners[8] = {0, 0, 2 * a, 0, 0, 2 * b, 2 * a, 2 * b};
  mesh.texCoords.insert(mesh.texCoords.end(), corners, corners + 8);
}

CMesh* makeBoxMesh(float x, float y, float z) {
  x = atLeastMin(x);
  y = atLeastMin(y);
  z = atLeastMin(z);
  struct Face {
    Vec3f corners[4];
    Vec3f normal;
    float a, b;
  };
  // Face i starts at vertex 4i, an even place in the strip, so its two triangles keep the winding
  // its corner order gives. An odd number of corners would flip every second face.
  const Face faces[6] = {
      {{{-x, -y, z}, {x, -y, z}, {-x, y, z}, {x, y, z}}, {0, 0, 1}, x, y},
      {{{x, -y, z}, {x, -y, -z}, {x, y, z}, {x, y, -z}}, {1, 0, 0}, z, y},
      {{{x, -y, -z}, {-x, -y, -z}, {x, y, -z}, {-x, y, -z}}, {0, 0, -1}, x, y},
      {{{-x, -y, -z}, {-x, -y, z}, {-x, y, -z}, {-x, y, z}}, {-1, 0, 0}, z, y},
      {{{-x, -y, -z}, {x, -y, -z}, {-x, -y, z}, {x, -y, z}}, {0, -1, 0}, x, z},
      {{{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}}, {0, 1, 0}, x, z},
  };
  auto* mesh = new CMesh;
  for (const Face& f : faces) {
    for (const Vec3f& corner : f.corners) {
      mesh->positions.push_back(corner);
      mesh->normals.push_back(f.normal);
    }
    appendQuadTexCoords(*mesh, f.a, f.b);
  }
  mesh->primitive = GL_TRIANGLE_STRIP;
  return mesh;
}

CMesh* makeCylinderMesh(float x, float y, float z) {
  x = atLeastMin(x);
  y = atLeastMin(y);
  z = atLeastMin(z);
  // Not wrapped, unlike rim: at j = 20 the texture runs on to a full turn, 2π(y + z)/2, while the
  // position returns to rim 0.
  auto angle = [](int j) { return float(j) * kTwoPi / kCylinderSegments; };
  // Rim 20 is rim 0 exactly, so the surface closes without a crack.
  auto rim = [&](int j, float side) {
    const float theta = angle(j % kCylinderSegments);
    return Vec3f{side * x, y * std::cos(theta), z * std::sin(theta)};
  };
  auto radial = [&](int j) {
    const float theta = angle(j % kCylinderSegments);
    return normalized(Vec3f{0, y * std::cos(theta), z * std::sin(theta)});
  };
  auto* mesh = new CMesh;
  // A cap vertex's texture coordinate is its (y, z) position.
  auto capVertex = [&](const Vec3f& p, const Vec3f& normal) { addVertex(*mesh, p, normal, p.y, p.z); };
  // A side vertex's is (±x, θ·(y + z)/2).
  auto sideVertex = [&](int j, float side) {
    addVertex(*mesh, rim(j, side), radial(j), side * x, angle(j) * (y + z) / 2);
  };
  for (int j = 0; j < kCylinderSegments; j++) {
    const Vec3f normal{1, 0, 0};
    capVertex({x, 0, 0}, normal);
    capVertex(rim(j, 1), normal);
    capVertex(rim(j + 1, 1), normal);
  }
  for (int j = 0; j < kCylinderSegments; j++) {
    sideVertex(j, 1);
    sideVertex(j, -1);
    sideVertex(j + 1, -1);
    sideVertex(j, 1);
    sideVertex(j + 1, -1);
    sideVertex(j + 1, 1);
  }
  // Rim points come in the opposite order to the +x cap, because this cap is seen from the other
  // side.
  for (int j = 0; j < kCylinderSegments; j++) {
    const Vec3f normal{-1, 0, 0};
    capVertex({-x, 0, 0}, normal);
    capVertex(rim(j + 1, -1), normal);
    capVertex(rim(j, -1), normal);
  }
  mesh->primitive = GL_TRIANGLES;
  return mesh;
}

CMesh* makeStickMesh(float radius) {
  const float r = atLeastMin(radius);
  auto* mesh = new CMesh;
  for (int i = 0; i <= kStickSegments; i++) {
    // Ring 12 is ring 0 in position; only its u differs.
    const float theta = float(i % kStickSegments) * kTwoPi / kStickSegments;
    const float c = std::cos(theta), s = std::sin(theta);
    const float u = float(i) / kStickSegments;
    addVertex(*mesh, {0, r * c, r * s}, {0, c, s}, u, 0);
    addVertex(*mesh, {1, r * c, r * s}, {0, c, s}, u, 1);
    // The x = 1 vertex goes first, giving 1, 0, 3, 2, 5, 4 and so on; the other order would turn
    // the tube inside out.
    mesh->indices.push_back(uint16_t(2 * i + 1));
    mesh->indices.push_back(uint16_t(2 * i));
  }
  mesh->primitive = GL_TRIANGLE_STRIP;
  return mesh;
}
