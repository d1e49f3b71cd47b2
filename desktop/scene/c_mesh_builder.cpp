// desktop/scene/c_mesh_builder.cpp - appending vertices and triangles, found or new, within the 16-bit index range.
#include "desktop/scene/c_mesh_builder.h"

#include "foundation/log/log.h"
#include <limits>

// Fills a mesh's parallel vertex lists and, when vertices are shared, its index list. Without
// sharing, addTriangle appends three vertices per triangle and writes no indices; with sharing, it
// looks each corner up by position, appends the ones not found and stores three 16-bit numbers.
// Each optional attribute grows only its own list, texture coordinates by two floats a vertex,
// while the vertex number comes from the positions alone.
int CMeshBuilder::appendVertex(const MeshVertex& v) {
  mesh.positions.push_back(v.position);
  if (v.hasNormal) mesh.normals.push_back(v.normal);
  if (v.hasTexCoord) {
    mesh.texCoords.push_back(v.texCoord[0]);
    mesh.texCoords.push_back(v.texCoord[1]);
  }
  if (v.hasColour) mesh.colors.push_back(v.colour);
  mesh.dirty = true;
  return int(mesh.positions.size()) - 1;
}

// Scans from the start, so the lowest number wins among equal positions, and the cost of each
// lookup grows with the mesh.
int CMeshBuilder::findVertex(const Vec3f& position) const {
  MeshVertex probe, candidate;
  probe.position = position;
  for (size_t i = 0; i < mesh.positions.size(); i++) {
    candidate.position = mesh.positions[i];
    if (MeshVertex::samePosition(probe, candidate)) return int(i);
  }
  return -1;
}

// On a match the stored vertex keeps its own normal, texture pair and colour, and those of v are
// dropped.
int CMeshBuilder::findOrAppendVertex(const MeshVertex& v) {
  const int found = findVertex(v.position);
  return found >= 0 ? found : appendVertex(v);
}

bool CMeshBuilder::addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  if (mesh.primitive != GL_TRIANGLES) {
    if (shareVertices) {
      findOrAppendVertex(a);
      findOrAppendVertex(b);
      findOrAppendVertex(c);
    }
    return true;
  }
  if (!shareVertices) {
    appendVertex(a);
    appendVertex(b);
    appendVertex(c);
    return true;
  }
  // The lists are measured separately because their lengths may differ, and before the lookups,
  // which may append up to three vertices.
  const size_t positions = mesh.positions.size(), normals = mesh.normals.size(),
               texCoords = mesh.texCoords.size(), colors = mesh.colors.size();
  // Braces evaluate left to right, so new vertices are numbered in corner order, and a corner
  // repeating an earlier one finds the vertex just appended.
  const int numbers[3] = {findOrAppendVertex(a), findOrAppendVertex(b), findOrAppendVertex(c)};
  for (int n : numbers) {
    // Number 65535 still fits. With 65535 vertices present, two new corners would get 65535 and
    // 65536, so both are taken back.
    if (n > std::numeric_limits<uint16_t>::max()) {
      // Undo the new vertices: a mesh this large has to be split by its builder's caller.
      mesh.positions.resize(positions);
      mesh.normals.resize(normals);
      mesh.texCoords.resize(texCoords);
      mesh.colors.resize(colors);
      if (!warnedIndexLimit) {
        warnedIndexLimit = true;
        logPrintf("MeshBuilder", "addTriangle", LOG_ERROR,
                  "a triangle needs vertex %d, past the 16-bit index range: it is left out", n);
      }
      return false;
    }
  }
  // Indices are written only once all three numbers have passed, so a refused triangle never
  // leaves one or two behind.
  for (int n : numbers) mesh.indices.push_back(uint16_t(n));
  return true;
}

bool CMeshBuilder::addTriangle(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
  MeshVertex corners[3];
  corners[0].position = a;
  corners[1].position = b;
  corners[2].position = c;
  return addTriangle(corners[0], corners[1], corners[2]);
}

void clearMeshArrays(CMesh& mesh) {
  mesh.positions.clear();
  mesh.normals.clear();
  mesh.colors.clear();
  mesh.texCoords.clear();
  mesh.indices.clear();
  mesh.dirty = true;
}
