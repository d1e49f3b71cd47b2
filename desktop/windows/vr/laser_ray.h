// desktop/windows/vr/laser_ray.h - LaserRay, the drawn beam of the laser pointer.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"

// Two crossed strips from the origin to z = -1, seen from every side; the
// laser stretches the node along z to the beam's length. Unlit, so it
// glows the same in any light.
class LaserRay : public CMeshNode3D {
 public:
  static constexpr float HALF_WIDTH = 2;  // cockpit units
  LaserRay();
};
