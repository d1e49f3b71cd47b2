// desktop/scene/sel_mesh_node.h - SelMeshNode, a selection mark: a mesh whose texture scrolls and which blinks with the frame time.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"

class SelMeshNode : public CMeshNode3D {
 public:
  using CMeshNode3D::CMeshNode3D;
  // Drawn while fmod(fmod(0.2 t, 1), 0.1) >= 0.05, t the current pass's frame time; nothing outside a pass.
  void draw() override;
  // The blinking rule for frame time t.
  static bool shownAt(float t);
};
