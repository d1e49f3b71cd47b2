// desktop/scene/c_mesh_node3d.h - CMeshNode3D, a scene node drawing one shared mesh with its material, then its children; scaleSubtree, transformMeshes.
#pragma once

#include "desktop/scene/c_mesh.h"
#include "desktop/scene/material_node3d.h"

class CMeshNode3D : public MaterialNode3D {
 public:
  // Holds a reference of its own on mesh; a null mesh gives the node a new empty one.
  explicit CMeshNode3D(CMesh* mesh = nullptr, CMaterial* material = nullptr);

  // Shares the mesh and the material with the copy; children are cloned.
  INode3D* clone() override;
  void draw() override;
  // The mesh's sphere; children do not count.
  void computeBounds() override;

  // mesh must not be null.
  void setMesh(CMesh* mesh);
  CMesh* getMesh() const { return mesh.get(); }
  // A new material read from a material text ("#AARRGGBB", texture names, "$program"), all of its parts.
  void setMaterialSpec(const std::string& text);

 private:
  CountedRef<CMesh> mesh;
};

// Scales the subtree's translations and meshes by factor; a shared mesh is copied first.
void scaleSubtree(INode3D* node, float factor);
// Transforms the mesh of every mesh node of the subtree in place, so nodes sharing those meshes move too.
void transformMeshes(INode3D* node, const Matrix4& matrix);
