// desktop/windows/vr/vr_rig.h - VRRig, the VR scene: head, cockpit with laser and GUI panel, and the laser's dispatcher.
//
// The head node is the scene's root: VR mode hangs the world's display node
// under it beside the cockpit. The cockpit follows the head camera (the
// pose VRView draws from); the laser is aimed within the head's view and
// its ray goes into the whole tree each frame. Lengths are cockpit units
// times `scale`. The rig owns the tree; the panel's GUI draws into a
// texture before the eyes are drawn. GUI thread only.
#pragma once

#include "desktop/windows/vr/gui3d_laser_handler.h"
#include "desktop/windows/vr/laser_dispatcher.h"
#include "desktop/windows/vr/vr_head.h"
#include "desktop/windows/vr/vr_lens_settings.h"
#include <memory>
#include <vector>

class GUI3DRoot;
class INode3D;
class VRCockpit;
class VRLaser;

class VRRig {
 public:
  static constexpr float PANEL_LINES_WIDE = 20, PANEL_LINES_HIGH = 15;
  static constexpr float PANEL_UNITS_PER_LINE = 10;  // the panel's world size per text line
  static constexpr float MAX_RAY_LENGTH = 40000;     // cockpit units
  static constexpr float LASER_MODEL_SCALE = 3;
  static constexpr float DEFAULT_LINE_HEIGHT = 20;   // GUI pixels, until the GUI tells its own

  VRRig();
  ~VRRig();
  VRRig(const VRRig&) = delete;
  VRRig& operator=(const VRRig&) = delete;

  // Builds the tree: default lens settings, the head at rest, the cockpit,
  // the laser (its "laser" model, beam and hidden marker) and the panel at
  // (0, 0, -1000). Nothing when built already.
  void init();
  // One frame of dt seconds at time (seconds): the cockpit follows the head,
  // the laser is placed, its ray dispatched and the hit shown.
  void update(float dt, double time);
  // Each offscreen target (the panel) draws its GUI into its texture.
  void renderOffscreen();
  // The panel's size in text lines of lineHeight pixels (20 × 15, 10 world units a line, until setPanelLines).
  void setLineHeight(float lineHeight);
  void setPanelLines(float columns, float rows, float unitsPerLine);
  // Every cockpit length (laser, maximum ray) by factor from now on.
  void changeScale(float factor);

  INode3D* root() const { return headNode.get(); }
  VRCockpit* cockpit() const { return cockpitNode; }
  VRLaser* laser() const { return laserNode; }
  GUI3DRoot* panel() const { return panelNode; }
  float getScale() const { return scale; }
  float maxRayLength() const { return maxRay; }
  // The last frame's ray in world coordinates.
  const LaserRay3& lastRay() const { return ray; }

  VRLensSettings settings;
  VRHead head;  // the head camera; head.lockLevel keeps it upright
  GUI3DLaserHandler panelHandler;
  LaserDispatcher dispatcher;
  std::vector<GUI3DRoot*> offscreenTargets;  // not owned: nodes of the tree

 private:
  std::unique_ptr<INode3D> headNode;
  VRCockpit* cockpitNode = nullptr;  // nodes below are owned by the tree
  VRLaser* laserNode = nullptr;
  GUI3DRoot* panelNode = nullptr;
  float panelColumns = PANEL_LINES_WIDE, panelRows = PANEL_LINES_HIGH, panelUnitsPerLine = PANEL_UNITS_PER_LINE;
  float lineHeight = DEFAULT_LINE_HEIGHT;
  float scale = 1;
  float maxRay = MAX_RAY_LENGTH;
  LaserRay3 ray;
};
