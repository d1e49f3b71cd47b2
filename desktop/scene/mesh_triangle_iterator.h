// desktop/scene/mesh_triangle_iterator.h - MeshTriangleIterator, the triangles of a mesh's list or strip, degenerate ones skipped.
#pragma once

#include "desktop/scene/c_mesh.h"
#include "desktop/scene/mesh_vertex.h"

class MeshTriangleIterator {
 public:
  // Starts at once; the mesh must outlive the iterator.
  explicit MeshTriangleIterator(const CMesh& mesh);

  void start();
  // Always at the end for primitives other than triangle lists and strips.
  bool atEnd() const;
  // The vertex numbers of the current triangle; false for other primitives.
  bool current(int out[3]) const;
  // The second corner repeats the first or the third, or a corner names no vertex.
  bool isDegenerate() const;
  // One triangle on, degenerate or not.
  void step();
  void next();
  // All zero, flags clear, for primitives without triangles.
  void corners(MeshVertex out[3]) const;

 private:
  bool hasTriangles() const;
  int cornerCount() const;
  void skipDegenerate();

  const CMesh& mesh;
  int32_t position = 2;  // the last corner of the current triangle
};
