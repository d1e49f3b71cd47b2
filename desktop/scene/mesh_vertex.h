// desktop/scene/mesh_vertex.h - MeshVertex, one mesh vertex with optional normal, texture coordinates and colour.
#pragma once

#include "desktop/base/float_vectors.h"
#include <cstdint>

struct MeshVertex {
  MeshVertex() = default;
  MeshVertex(const MeshVertex& other) = default;
  // Takes the position and only the attributes the source has; the others stay as they were.
  MeshVertex& operator=(const MeshVertex& other);
  // Back to all zero with every flag clear, which assignment cannot do.
  void clear();

  // Practically identical: the summed absolute differences are below 1e-10.
  static bool samePosition(const MeshVertex& a, const MeshVertex& b);
  // The point at x = value on the edge from a to b (a.x < b.x); it carries a's flags.
  static MeshVertex interpolateAt(const MeshVertex& a, const MeshVertex& b, float value);
  // The clipping axes 0 to 5 swap and mirror the position; each is its own inverse.
  void applyAxis(uint32_t axis);

  Vec3f position;
  bool hasNormal = false;
  Vec3f normal;
  bool hasTexCoord = false;
  float texCoord[2] = {0, 0};
  bool hasColour = false;
  uint32_t colour = 0;  // red in the lowest byte, then green, blue, alpha
};
