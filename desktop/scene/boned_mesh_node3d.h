// desktop/scene/boned_mesh_node3d.h - BonedMeshNode3D, the scene node of a skinned mesh; randomizeAnimationPhases and bakeSzmatexMeshes.
#pragma once

#include "desktop/scene/boned_mesh.h"
#include "desktop/scene/c_mesh_node3d.h"

class BonedMeshNode3D : public CMeshNode3D {
 public:
  // Without material, with a new empty BonedMesh.
  BonedMeshNode3D();

  // Children first, so that the mesh's bone set finds the cloned bones.
  INode3D* clone() override;
  // Advances the animation and skins the mesh before drawing it; a new pose renews the bounds.
  void draw() override;

  // Null when the node was given a mesh that is not skinned.
  BonedMesh* getBonedMesh() const { return dynamic_cast<BonedMesh*>(getMesh()); }
};

// Starts every playing animation of the subtree at a random frame.
void randomizeAnimationPhases(INode3D* node);
// Moves the vertices of the subtree's wind-driven meshes into the coordinates of node's parent (world for a root),
// where the wind is sampled; those nodes end with the identity relative to it.
void bakeSzmatexMeshes(INode3D* node);
