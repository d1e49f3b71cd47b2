// desktop/scene/billboard_node.h - BillboardNode, a node that keeps its inner child turned towards the camera.
//
// Each prepare turns the inner child (about the up axis, and by pitchFactor
// of the elevation), lifts it by heightOffset and, when distanceExponent > 0,
// scales it by distance^distanceExponent. The billboard's own transform
// places it and is never changed here.
#pragma once

#include "desktop/scene/inode3d.h"

class BillboardNode : public INode3D {
 public:
  enum UpAxis : uint32_t { UP_Y = 0, UP_Z = 1 };

  BillboardNode(float distanceExponent, float pitchFactor, float heightOffset);
  // The inner child is deleted only when this billboard made it (a clone's copy of it).
  ~BillboardNode() override;

  // A billboard with the same three numbers, turning a clone of a replaced inner child.
  INode3D* clone() override;
  bool prepare() override;

  // Detaches the current inner child (never deleting it) and appends node, when not null.
  void setInner(INode3D* node);
  INode3D* getInner() const { return inner; }
  const Vec3f& getLastWorldPosition() const { return lastWorldPosition; }

  float distanceExponent;
  float pitchFactor;
  float heightOffset;
  uint32_t mode = UP_Y;  // another value turns nothing

 private:
  INode3D* inner;
  INode3D defaultInner;
  Vec3f lastWorldPosition;
  bool ownsInner = false;
};
