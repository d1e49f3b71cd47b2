// tools/pm/pm_shapes.cpp - building the simple shapes corner by corner.
#include "tools/pm/pm_shapes.h"

#include <cmath>

namespace pm {
namespace {

// Builds closed meshes from separate triangles. The shape functions compute Points, each with
// position, normal and texture coordinates, and hand them to addTriangle, directly or through
// addQuad. That appends three new vertices per triangle, so neighbouring faces share none and can
// differ in normal or texture coordinates at the same place. The order in which points are passed
// sets the winding, so it must stay counter-clockwise from outside.
constexpr float kPi = 3.14159265358979f;

struct Point {
  float p[3];
  float n[3];
  float uv[2];
};

// The index is returned in 16 bits, so a mesh may hold at most 32768 vertices. An ellipsoid of 12
// stacks and 20 slices has 440 triangles and so 1320 vertices.
int16_t addVertex(Mesh& mesh, const Point& point) {
  Vertex v;
  for (int i = 0; i < 3; i++) v.position[i] = point.p[i];
  mesh.vertices.push_back(v);
  return int16_t(mesh.vertices.size() - 1);
}

// Keeps each corner's normal and texture coordinates in the face.
void addTriangle(Mesh& mesh, const Point& a, const Point& b, const Point& c) {
  Face f;
  const Point* corners[3] = {&a, &b, &c};
  for (int k = 0; k < 3; k++) {
    f.corners[k] = addVertex(mesh, *corners[k]);
    for (int i = 0; i < 3; i++) f.normals[k][i] = corners[k]->n[i];
    f.uv[k][0] = corners[k]->uv[0];
    f.uv[k][1] = corners[k]->uv[1];
  }
  mesh.faces.push_back(f);
}

void addQuad(Mesh& mesh, const Point& a, const Point& b, const Point& c, const Point& d) {
  addTriangle(mesh, a, b, c);
  addTriangle(mesh, a, c, d);
}

void normalize(float* n) {
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length > 0)
    for (int i = 0; i < 3; i++) n[i] /= length;
}

// Stack 0 is the bottom pole and stack == stacks the top one. The normal divides the direction by
// the radii, which keeps it perpendicular to a flattened surface, so no radius may be 0. The minus
// on z makes rising slices run counter-clockwise from outside.
Point ellipsoidPoint(float rx, float ry, float rz, int stack, int stacks, int slice, int slices) {
  const float theta = kPi * float(stack) / float(stacks);
  const float phi = 2 * kPi * float(slice) / float(slices);
  const float s = std::sin(theta);
  const float dir[3] = {s * std::cos(phi), -std::cos(theta), -s * std::sin(phi)};
  Point p{{rx * dir[0], ry * dir[1], rz * dir[2]},
          {dir[0] / rx, dir[1] / ry, dir[2] / rz},
          {float(slice) / float(slices), 1 - float(stack) / float(stacks)}};
  normalize(p.n);
  return p;
}

}  // namespace

Mesh ellipsoid(const std::string& name, float rx, float ry, float rz, int stacks, int slices) {
  Mesh mesh;
  mesh.name = name;
  for (int i = 0; i < stacks; i++) {
    for (int j = 0; j < slices; j++) {
      const Point a = ellipsoidPoint(rx, ry, rz, i, stacks, j, slices);
      const Point b = ellipsoidPoint(rx, ry, rz, i, stacks, j + 1, slices);
      const Point c = ellipsoidPoint(rx, ry, rz, i + 1, stacks, j + 1, slices);
      const Point d = ellipsoidPoint(rx, ry, rz, i + 1, stacks, j, slices);
      // At the bottom pole a and b coincide, and at the top c and d do, so the triangle that would
      // have no area is left out.
      if (i > 0) addTriangle(mesh, a, b, c);
      if (i + 1 < stacks) addTriangle(mesh, a, c, d);
    }
  }
  return mesh;
}

Mesh box(const std::string& name, float sx, float sy, float sz) {
  Mesh mesh;
  mesh.name = name;
  const float h[3] = {sx / 2, sy / 2, sz / 2};
  // Per side: the outward axis, then two axes spanning the side counter-clockwise from outside.
  for (int axis = 0; axis < 3; axis++) {
    for (int sign = -1; sign <= 1; sign += 2) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Point corners[4];
      const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; k++) {
        Point& p = corners[k];
        p.p[axis] = float(sign) * h[axis];
        // The axes follow each other cyclically, so u to v is counter-clockwise seen from the
        // positive side. The sign mirrors u on the negative side, which keeps that side's winding
        // outward too.
        p.p[u] = us[k] * h[u] * float(sign);
        p.p[v] = vs[k] * h[v];
        p.n[axis] = float(sign);
        p.n[u] = p.n[v] = 0;
        p.uv[0] = (us[k] + 1) / 2;
        p.uv[1] = (vs[k] + 1) / 2;
      }
      addQuad(mesh, corners[0], corners[1], corners[2], corners[3]);
    }
  }
  return mesh;
}

Mesh frustum(const std::string& name, float r0, float r1, float y0, float y1, int slices) {
  Mesh mesh;
  mesh.name = name;
  // The upward part of the wall's normal before normalizing: radius 0.4 to 0 over a height of 1.5
  // gives 0.267, a cylinder 0. y1 must be above y0, or the division fails or the shape turns
  // inside out.
  const float slope = (r0 - r1) / (y1 - y0);
  auto rim = [&](float r, float y, int j, float ny) {
    const float phi = 2 * kPi * float(j) / float(slices);
    Point p{{r * std::cos(phi), y, -r * std::sin(phi)},
            {std::cos(phi), ny, -std::sin(phi)},
            {float(j) / float(slices), y == y0 ? 0.0f : 1.0f}};
    normalize(p.n);
    return p;
  };
  for (int j = 0; j < slices; j++) {
    const Point a = rim(r0, y0, j, slope), b = rim(r0, y0, j + 1, slope);
    const Point c = rim(r1, y1, j + 1, slope), d = rim(r1, y1, j, slope);
    if (r1 > 0) addTriangle(mesh, a, c, d);
    if (r0 > 0) addTriangle(mesh, a, b, c);
    if (r0 > 0) {
      Point centre{{0, y0, 0}, {0, -1, 0}, {0.5f, 0.5f}};
      Point p = a, q = b;
      // The cap gets its own copies of the rim points with flat normals, so the edge to the wall
      // stays sharp.
      p.n[0] = q.n[0] = p.n[2] = q.n[2] = 0;
      p.n[1] = q.n[1] = -1;
      addTriangle(mesh, centre, q, p);
    }
    if (r1 > 0) {
      Point centre{{0, y1, 0}, {0, 1, 0}, {0.5f, 0.5f}};
      Point p = d, q = c;
      p.n[0] = q.n[0] = p.n[2] = q.n[2] = 0;
      p.n[1] = q.n[1] = 1;
      addTriangle(mesh, centre, p, q);
    }
  }
  return mesh;
}

void moveMesh(Mesh& mesh, float x, float y, float z, float s) {
  for (Vertex& v : mesh.vertices) {
    v.position[0] = v.position[0] * s + x;
    v.position[1] = v.position[1] * s + y;
    v.position[2] = v.position[2] * s + z;
  }
}

}  // namespace pm
