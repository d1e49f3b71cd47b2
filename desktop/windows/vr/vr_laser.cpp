// desktop/windows/vr/vr_laser.cpp - the laser's pose, button and ray length.
#include "desktop/windows/vr/vr_laser.h"

#include <algorithm>

VRLaser::VRLaser(const VRHead* head, INode3D* device, INode3D* ray, INode3D* hitPoint)
    : head(head), device(device), rayNode(ray), hitNode(hitPoint) {
  name = "laser";
  if (device) {
    addChild(device);
    button = device->findChild("button", true);
    if (button) buttonRest = button->getPosition();
  }
  if (rayNode) addChild(rayNode);
  if (hitNode) {
    addChild(hitNode);
    hitNode->visible = false;
  }
}

void VRLaser::update() {
  const Quaternion base = head ? head->orientation : Quaternion();
  // The aim turns within the head's view; the cockpit above may lag behind the head, so its turn is taken out.
  Quaternion turn = Quaternion::multiply(Quaternion::fromEuler(Vec3f{aim.pitch, aim.yaw, 0}), base);
  if (INode3D* p = getParent()) turn = Quaternion::multiply(turn, p->worldMatrix().toQuaternion().conjugate());
  setRotation(turn);
  setPosition((devicePosition + Vec3f{-aim.yaw * offsetFactor, aim.pitch * offsetFactor, 0}) * scale);
  if (button) button->setPosition(aim.buttons ? buttonRest + pressedOffset : buttonRest);
}

void VRLaser::setHit(bool hit, float distance) {
  lastDistance = distance;
  const float length = std::max(distance, rayStart * scale);
  // The beam and the marker keep their thickness in cockpit units.
  if (rayNode) rayNode->setScale({scale, scale, length});
  if (!hitNode) return;
  hitNode->visible = hit;
  if (!hit) return;
  hitNode->setScale({scale, scale, scale});
  hitNode->setPosition({0, 0, -length});
}

void VRLaser::setScale(float factor) {
  scale *= factor;
  // In VR mode the scale is 0.0005: a device left at its model's size is tens of world units long and hides the world.
  if (device) device->setScale({scale, scale, scale});
  setHit(hitNode && hitNode->visible, lastDistance * factor);
}

LaserRay3 VRLaser::ray() const {
  const Quaternion q = getRotation();
  Vec3f forward{0, 0, -1};
  q.rotateVector(forward);
  return {getPosition() + forward * (rayStart * scale), forward};
}
