// desktop/scene/mesh_triangle_iterator.cpp - walking the triangles of lists and strips, indexed or not.
#include "desktop/scene/mesh_triangle_iterator.h"

// Walks triangles by the position of their last corner, so one counter serves lists and strips,
// with or without indices. Construction and next() both end by skipping degenerate triangles, so a
// caller loops on atEnd(), reads with current() or corners(), then calls next(). The mesh is read
// through a reference at each call, not copied.
MeshTriangleIterator::MeshTriangleIterator(const CMesh& m) : mesh(m) { start(); }

bool MeshTriangleIterator::hasTriangles() const {
  return mesh.primitive == GL_TRIANGLES || mesh.primitive == GL_TRIANGLE_STRIP;
}

int MeshTriangleIterator::cornerCount() const {
  return int(mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size());
}

void MeshTriangleIterator::start() {
  position = 2;
  skipDegenerate();
}

// A list of 7 corners gives positions 2 and 5; 8 is past the end, so the leftover corner is
// ignored.
bool MeshTriangleIterator::atEnd() const { return !hasTriangles() || position >= cornerCount(); }

bool MeshTriangleIterator::current(int out[3]) const {
  if (!hasTriangles()) return false;
  const int p = position;
  // Odd strip triangles swap their first two corners to keep the winding.
  const bool swap = mesh.primitive == GL_TRIANGLE_STRIP && (p & 1);
  // In a strip p = 3 gives 2, 1, 3; in a list p = 5 gives 3, 4, 5.
  const int numbers[3] = {swap ? p - 1 : p - 2, swap ? p - 2 : p - 1, p};
  for (int i = 0; i < 3; i++) out[i] = mesh.indices.empty() ? numbers[i] : int(mesh.indices[size_t(numbers[i])]);
  return true;
}

bool MeshTriangleIterator::isDegenerate() const {
  int t[3];
  if (!current(t)) return false;
  // A corner past the positions would be read out of bounds.
  const int count = int(mesh.positions.size());
  for (int i : t) {
    if (i >= count) return true;
  }
  return t[1] == t[0] || t[1] == t[2];
}

// Separate triangles lie three corners apart; strip neighbours share two corners.
void MeshTriangleIterator::step() { position += mesh.primitive == GL_TRIANGLES ? 3 : 1; }

void MeshTriangleIterator::next() {
  step();
  skipDegenerate();
}

void MeshTriangleIterator::skipDegenerate() {
  while (!atEnd() && isDegenerate()) step();
}

void MeshTriangleIterator::corners(MeshVertex out[3]) const {
  int t[3];
  for (int i = 0; i < 3; i++) out[i].clear();
  if (!current(t)) return;
  for (int i = 0; i < 3; i++) {
    const size_t v = size_t(t[i]);
    MeshVertex& c = out[i];
    if (v >= mesh.positions.size()) continue;
    c.position = mesh.positions[v];
    if (v < mesh.normals.size()) {
      c.hasNormal = true;
      c.normal = mesh.normals[v];
    }
    // Two floats per vertex: vertex v needs entries 2v and 2v + 1, or its flag stays clear.
    if (2 * v + 1 < mesh.texCoords.size()) {
      c.hasTexCoord = true;
      c.texCoord[0] = mesh.texCoords[2 * v];
      c.texCoord[1] = mesh.texCoords[2 * v + 1];
    }
    if (v < mesh.colors.size()) {
      c.hasColour = true;
      c.colour = mesh.colors[v];
    }
  }
}
