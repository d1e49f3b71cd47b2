// desktop/scene/decorations/zwisajacy.h - Zwisajacy, an object hanging from a point of a node or of a rope, swinging with the wind.
//
// The attachment point is in world coordinates and becomes the node's
// translation, so its parent's frame should be the world's. The anchor node
// or rope is not owned and must outlive it. GUI thread only.
#pragma once

#include "desktop/scene/inode3d.h"
#include "desktop/scene/szmatex/using_szmatex.h"
#include <cstdint>

class Linka;

class Zwisajacy : public INode3D, public UsingSzmatex {
 public:
  Zwisajacy(INode3D* anchor, const Vec3f& anchorOffset);
  // t in [0, 1] along the rope.
  Zwisajacy(Linka* rope, float t);
  ~Zwisajacy() override = default;

  bool prepare() override;

  int32_t tick = -1;
  float lastTime = 0;
  Vec3f smoothedAttachment;
  INode3D* anchor = nullptr;
  Vec3f anchorOffset;
  Linka* rope = nullptr;
  float ropeT = 0;
};
