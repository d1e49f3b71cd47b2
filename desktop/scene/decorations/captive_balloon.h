// desktop/scene/decorations/captive_balloon.h - CaptiveBalloon, a balloon on a tether from an anchor point, rising and drifting with the wind.
//
// The balloon object itself sits at the anchor point (its parent's frame
// should be the world's); its child, a WorldCoordsGroup, holds the balloon
// node and the tether rope. The anchor node is not owned and must outlive
// the balloon. Until the wind's first tick the balloon stays straight above
// its anchor at the tether length. GUI thread only.
#pragma once

#include "desktop/scene/inode3d.h"
#include "desktop/scene/szmatex/using_szmatex.h"
#include <cstdint>

class Linka;

class CaptiveBalloon : public INode3D, public UsingSzmatex {
 public:
  // The balloon node goes into this object's subtree.
  CaptiveBalloon(INode3D* anchor, const Vec3f& anchorOffset, INode3D* balloon, float tetherLength);
  ~CaptiveBalloon() override = default;

  bool prepare() override;
  // Encloses the balloon node and this node's origin.
  void computeBounds() override;

  INode3D* anchor;
  Vec3f anchorOffset;
  INode3D* balloon;
  Linka* rope;  // in the subtree
  float tetherLength;
  int32_t tick = -1;
  float lastTime = 0;
  Vec3f velocity;
  Vec3f position;  // of the balloon, in world coordinates
  float lift = 1.0f;  // the upward speed the balloon tends to

 private:
  Vec3f anchorPoint();
  void placeBalloon(const Vec3f& from);
};
