// desktop/windows/vr/vr_app_crosshair.h - VRAppGUI::Crosshair, the aiming mark on each eye's axis while the lens settings are open.
//
// A unit quad (-1..1 in x and y) textured "crosshair", drawn in the eye's
// own frame half way through the current pass's depth range, with depth
// test and writes off. Its size grows with that distance, so it looks the
// same in every pass; it is deferred with its origin at the eye, so it is
// drawn after everything else of the pass.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include <cstdint>

class VRAppGUI::Crosshair : public CMeshNode3D {
 public:
  static constexpr float SIZE = 0.3f;
  // The world's pass and the cockpit's: on top of the panel as well.
  static constexpr uint32_t LAYERS = 1 | 0x80;

  // view gives the pass, the eye and the field of view; it must outlive the node.
  explicit Crosshair(const VRView& view);

  bool prepare() override;
  void draw() override;

  // The quad's half side at distance: SIZE · tan(fov/2) · distance / aspect;
  // fov in degrees (kept within 1..179), an aspect that is not positive counts as 1.
  static float halfSize(float fov, float aspect, float distance);

 private:
  const VRView& view;
};
