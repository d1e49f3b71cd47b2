// desktop/scene/decorations/world_coords_group.cpp - WorldCoordsGroup: following the parent's world matrix every frame.
#include "desktop/scene/decorations/world_coords_group.h"

WorldCoordsGroup::WorldCoordsGroup() { noCull = true; }

bool WorldCoordsGroup::prepare() {
  if (INode3D* p = getParent()) setTransform(p->worldMatrix().inverse());
  return true;
}

void WorldCoordsGroup::computeBounds() { bounds = BoundingSphere({0, 0, 0}, 1); }
