// desktop/windows/vr/vr_laser.h - VRLaser, the laser pointer node of the cockpit: device, ray and hit point.
//
// Lengths, the device model's size among them, are in cockpit units times
// the laser's scale. The device sits at
// its position shifted by the aim angles times the offset factor, turned
// by the head's orientation and the aim; the ray goes along its -z.
#pragma once

#include "desktop/scene/inode3d.h"
#include "desktop/windows/vr/laser_aim.h"
#include "desktop/windows/vr/laser_event.h"
#include "desktop/windows/vr/vr_head.h"

class VRLaser : public INode3D {
 public:
  // device: the pointer's model (its sub-node "button" moves while pressed), may be null;
  // ray and hitPoint: the drawn ray (unit length along -z) and the marker. All become children.
  VRLaser(const VRHead* head, INode3D* device, INode3D* ray, INode3D* hitPoint);

  // Pose and button from the aim; every frame.
  void update();
  // The ray drawn to distance (at least the ray start); the marker shown there only on a hit.
  void setHit(bool hit, float distance);
  // All lengths multiplied by factor from now on.
  void setScale(float factor);
  // The ray in the parent's coordinates, from the ray start on.
  LaserRay3 ray() const;

  LaserAim aim;
  Vec3f devicePosition{400, -400, -1000};
  float offsetFactor = 400;
  Vec3f pressedOffset{0, -5, 0};
  float rayStart = 99;

 private:
  const VRHead* head;
  INode3D* device = nullptr;
  INode3D* button = nullptr;
  Vec3f buttonRest{0, 0, 0};
  INode3D* rayNode;
  INode3D* hitNode;
  float scale = 1;
  float lastDistance = 0;
};
