// desktop/scene/decorations/world_coords_group.h - WorldCoordsGroup, a group that cancels its parent's transform, so its children are placed in world coordinates.
#pragma once

#include "desktop/scene/inode3d.h"

class WorldCoordsGroup : public INode3D {
 public:
  // Never culled: its children lie anywhere in the world.
  WorldCoordsGroup();
  ~WorldCoordsGroup() override = default;

  // The local matrix becomes the inverse of the parent's world matrix.
  bool prepare() override;
  // Radius 1 about its origin.
  void computeBounds() override;
};
