// desktop/windows/vr/gui3d_root.h - GUI3DRoot, a GUI laid on a flat panel in the 3D scene, hit by laser rays.
//
// The panel lies in its node's x-y plane from the node's origin, one GUI
// pixel being `scale` world units, y upwards (GUI pixels count y down).
#pragma once

#include "desktop/gui/core/gui_root.h"
#include "desktop/scene/inode3d.h"
#include "desktop/windows/vr/ray_intersection.h"

class GUI3DRoot : public INode3D, public RayIntersection {
 public:
  GUI3DRoot(float widthPixels, float heightPixels, float scale);

  // A hit only where the ray meets the panel over one of the GUI's controls.
  RayHit intersect(const Vec3f& origin, const Vec3f& direction) override;
  void computeBounds() override;

  GUIRoot& gui() { return root; }
  float panelScale() const { return scale; }

 private:
  GUIRoot root;
  float scale;
};
