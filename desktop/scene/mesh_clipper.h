// desktop/scene/mesh_clipper.h - MeshClipper, clipMesh, clipMeshToBox: the parts of triangles on the inner side of axis-aligned planes.
#pragma once

#include "desktop/scene/c_mesh_builder.h"

// Clips against x <= threshold after the axis transform (MeshVertex::applyAxis),
// emitting into the target with the input's winding and untransformed positions.
class MeshClipper {
 public:
  MeshClipper(uint32_t axis, CMeshBuilder& target) : axis(axis), target(target) {}

  // Corners already transformed by the axis.
  void clipTriangle(const MeshVertex& corner0, const MeshVertex& corner1, const MeshVertex& corner2,
                    float threshold);

  uint32_t axis;
  CMeshBuilder& target;

 private:
  void emit(MeshVertex a, MeshVertex b, MeshVertex c);
};

// Appends to target, with shared vertices, the parts of source's triangles whose
// transformed x is at most threshold.
void clipMesh(const CMesh& source, CMesh& target, uint32_t axis, float threshold);
// Keeps xMin <= x <= xMax and zMin <= z <= zMax; y is not bounded.
void clipMeshToBox(const CMesh& source, CMesh& target, float xMin, float xMax, float zMin, float zMax);
