// desktop/scene/billboard_node.h - BillboardNode, a node that keeps its inner child turned towards the camera.
//
// Each prepare turns the inner child (about the up axis, and by pitchFactor
// of the elevation), lifts it by heightOffset and, when distanceExponent > 0,
// scales it by distance^distanceExponent. The billboard's own transform
// places it and is never changed here.
//
// The inner child is a child like any other: the billboard deletes it with
// the rest of its subtree. It can also go without the billboard being told
// (deleted elsewhere, or taken into another tree); the billboard tells by its
// lifetime and parent, and then turns nothing.
#pragma once

#include "desktop/scene/inode3d.h"
#include <memory>

class BillboardNode : public INode3D {
 public:
  enum UpAxis : uint32_t { UP_Y = 0, UP_Z = 1 };

  BillboardNode(float distanceExponent, float pitchFactor, float heightOffset);
  ~BillboardNode() override;

  // A billboard with the same three numbers, turning a clone of a replaced inner child.
  INode3D* clone() override;
  bool prepare() override;

  // Hands the current inner child back to the caller (detached, not deleted)
  // and appends node, when not null, as the new one.
  void setInner(INode3D* node);
  // The inner child; null when there is none or it is no longer a child.
  INode3D* getInner() const;
  const Vec3f& getLastWorldPosition() const { return lastWorldPosition; }

  float distanceExponent;
  float pitchFactor;
  float heightOffset;
  uint32_t mode = UP_Y;  // another value turns nothing

 private:
  INode3D* inner;
  std::weak_ptr<const void> innerLife;
  INode3D defaultInner;
  Vec3f lastWorldPosition;
};
