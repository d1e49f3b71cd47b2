// desktop/windows/vr/vr_rig.cpp - building the VR scene and its frame.
#include "desktop/windows/vr/vr_rig.h"

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/model_cache.h"
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/laser_hitpoint.h"
#include "desktop/windows/vr/laser_ray.h"
#include "desktop/windows/vr/vr_cockpit.h"
#include "desktop/windows/vr/vr_laser.h"
#include <algorithm>

// Builds the tree of head, cockpit, laser and panel once, then each frame places the laser, casts
// its ray into the tree and draws the beam to what it hit. The raw node pointers are valid only
// while headNode lives, and they are null until init has run.
VRRig::VRRig() = default;
VRRig::~VRRig() = default;

void VRRig::init() {
  if (headNode) return;
  settings = VRLensSettings();
  head = VRHead();
  headNode = std::make_unique<INode3D>();
  headNode->name = "head";
  cockpitNode = new VRCockpit;
  headNode->addChild(cockpitNode);

  INode3D* device = ModelCache::getModel("laser");
  if (device) scaleSubtree(device, LASER_MODEL_SCALE);
  // The laser keeps the address of head, so the rig's head must stay where it is; later changes go
  // into the same object.
  laserNode = new VRLaser(&head, device, new LaserRay, new LaserHitpoint);
  cockpitNode->addChild(laserNode);
  laserNode->setHit(false, MAX_RAY_LENGTH - laserNode->rayStart);

  const float line = DEFAULT_LINE_HEIGHT;
  panelNode = new GUI3DRoot(PANEL_LINES_WIDE * line, PANEL_LINES_HIGH * line, PANEL_UNITS_PER_LINE / line);
  panelNode->setPosition({0, 0, -1000});
  cockpitNode->addChild(panelNode);
  offscreenTargets.push_back(panelNode);
}

// Pixels and scale change against each other: at 20 pixels a line the panel is 400 × 300 at scale
// 0.5, at 40 it is 800 × 600 at 0.25, both 200 × 150 units.
void VRRig::setLineHeight(float height) {
  if (!panelNode || !(height > 0)) return;
  lineHeight = height;
  panelNode->setPixelSize(panelColumns * height, panelRows * height);
  panelNode->setPanelScale(panelUnitsPerLine / height);
}

void VRRig::setPanelLines(float columns, float rows, float unitsPerLine) {
  if (!(columns > 0) || !(rows > 0) || !(unitsPerLine > 0)) return;
  panelColumns = columns;
  panelRows = rows;
  panelUnitsPerLine = unitsPerLine;
  setLineHeight(lineHeight);
}

// Factors accumulate: 0.5 twice gives scale 0.25 and a maximum ray of 10000. The laser multiplies
// its own scale by the same factor, which keeps the two equal.
void VRRig::changeScale(float factor) {
  if (!(factor > 0)) return;
  scale *= factor;
  maxRay *= factor;
  if (laserNode) laserNode->setScale(factor);
}

void VRRig::update(float dt, double time) {
  if (!headNode) return;
  // The cockpit moves first, because the laser's update reads its parent's world matrix and the
  // ray is transformed by it.
  cockpitNode->follow(head, dt);
  laserNode->update();
  const LaserRay3 local = laserNode->ray();
  const Matrix4& toWorld = cockpitNode->worldMatrix();
  ray = {toWorld.transformPoint(local.origin), toWorld.transformVector(local.direction)};
  dispatcher.dispatch(headNode.get(), ray, laserNode->aim.buttons, time);
  const RayHit& hit = dispatcher.lastHit();
  // Lengths from the device: the ray was cast from the beam's start.
  const float start = laserNode->rayStart * scale;
  laserNode->setHit(hit.node != nullptr, hit.node ? std::min(hit.distance + start, maxRay) : maxRay);
}

void VRRig::renderOffscreen() {
  for (GUI3DRoot* target : offscreenTargets) target->renderOffscreen();
}
