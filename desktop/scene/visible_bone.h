// desktop/scene/visible_bone.h - VisibleBone, a debug node showing its frame as three coloured axes 50 long.
#pragma once

#include "desktop/scene/inode3d.h"

class VisibleBone : public INode3D {
 public:
  INode3D* clone() override;
  // Red along x, green along y, blue along z, darker at the origin; then the children.
  void draw() override;
};
