// desktop/windows/vr/laser_hitpoint.h - LaserHitpoint, the marker where the laser's ray meets something.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"

// A small unlit double pyramid around the node's origin, drawn over what
// it marks (no depth test), so it shows even on the surface it touches.
class LaserHitpoint : public CMeshNode3D {
 public:
  static constexpr float RADIUS = 12;  // cockpit units
  LaserHitpoint();
  void draw() override;
};
