// desktop/render/gl/inode3d.h - INode3D, the base of the 3D scene graph's nodes, as the backend's own nodes need it.
//
// The scene graph derives its nodes from this class and calls, for each
// node it shows, prepare, then draw under the node's transform; the bounds
// feed its culling. Lives here so that backend nodes (the canvas node) need
// no scene library.
#pragma once

#include "desktop/base/float_vectors.h"

class INode3D {
 public:
  INode3D() = default;
  INode3D(const INode3D&) = delete;
  INode3D& operator=(const INode3D&) = delete;
  virtual ~INode3D() = default;

  // A new copy the caller owns; null for a node that cannot be copied.
  virtual INode3D* clone() { return nullptr; }
  virtual void draw() {}
  virtual void prepare() {}
  // Sets boundsCentre and boundsRadius in the node's coordinates.
  virtual void computeBounds() {}

  Vec3f boundsCentre{0, 0, 0};
  float boundsRadius = 0;
};
