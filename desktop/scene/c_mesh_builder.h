// desktop/scene/c_mesh_builder.h - CMeshBuilder, appends vertices and triangles to a mesh's lists, sharing vertices of one position if asked; clearMeshArrays.
//
// Named apart from the model's point samplers, whose namespace is MeshBuilder.
// The builder pads no lists: a mesh stays consistent only when every vertex
// added carries the same attributes.
#pragma once

#include "desktop/scene/c_mesh.h"
#include "desktop/scene/mesh_vertex.h"

class CMeshBuilder {
 public:
  // Owns nothing; the mesh must outlive the builder.
  explicit CMeshBuilder(CMesh& mesh, bool shareVertices = false) : mesh(mesh), shareVertices(shareVertices) {}

  // The new vertex's number.
  int appendVertex(const MeshVertex& vertex);
  // The first vertex at the same position, or -1.
  int findVertex(const Vec3f& position) const;
  // Attributes are not compared.
  int findOrAppendVertex(const MeshVertex& vertex);
  // Only triangle lists take triangles. Refuses (false, logged once) what would need an index past 65535.
  bool addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
  bool addTriangle(const Vec3f& a, const Vec3f& b, const Vec3f& c);

  CMesh& mesh;
  bool shareVertices;

 private:
  bool warnedIndexLimit = false;
};

// Empties every list but the tangents.
void clearMeshArrays(CMesh& mesh);
