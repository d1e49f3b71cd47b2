// desktop/scene/billboard_node.cpp - turning and scaling the inner child towards the current pass's camera.
#include "desktop/scene/billboard_node.h"

#include "desktop/scene/render_pass.h"
#include <cmath>

BillboardNode::BillboardNode(float distanceExponent, float pitchFactor, float heightOffset)
    : distanceExponent(distanceExponent), pitchFactor(pitchFactor), heightOffset(heightOffset), inner(&defaultInner) {
  addChild(&defaultInner);
}

BillboardNode::~BillboardNode() {
  defaultInner.removeChildren(true);
  INode3D* turned = inner;
  const bool owned = ownsInner;
  setInner(nullptr);
  if (owned) delete turned;
  // defaultInner is a member: it must have left the children before the base deletes them.
  removeChild(&defaultInner);
}

void BillboardNode::setInner(INode3D* node) {
  if (inner) removeChild(inner);
  inner = node;
  ownsInner = false;
  if (node) addChild(node);
}

INode3D* BillboardNode::clone() {
  auto* copy = new BillboardNode(distanceExponent, pitchFactor, heightOffset);
  if (inner && inner != &defaultInner) {
    copy->setInner(inner->clone());
    copy->ownsInner = true;
  }
  return copy;
}

bool BillboardNode::prepare() {
  lastWorldPosition = worldMatrix().getTranslation();
  if (!inner) return true;
  const RenderPass* pass = RenderPass::current();
  const Vec3f d = lastWorldPosition - (pass ? pass->frustum.cameraPosition : Vec3f{});

  Matrix4 m;
  if (mode == UP_Y || mode == UP_Z) {
    Vec3f angles;
    if (mode == UP_Y) {
      const float yaw = std::atan2(d.x, d.z);
      const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * pitchFactor;
      angles = {pitch, float(double(yaw) + 3.141592653589793), 0};
    } else {
      const float yaw = std::atan2(d.x, d.y);
      const float pitch = std::atan2(d.z, std::hypot(d.x, d.y)) * pitchFactor;
      angles = {pitch, 0, -yaw};
    }
    m.setRotationFromQuaternion(Quaternion::fromEuler(angles));
  }
  m.translate(Vec3f{0, heightOffset, 0});
  if (distanceExponent > 0) {
    const float s = std::pow(std::sqrt(d.dot(d)), distanceExponent);
    m.scale(Vec3f{s, s, s});
  }
  if (INode3D* p = getParent()) {
    const Matrix4& inverse = p->inverseWorldMatrix();
    // Cancels the parent frame's rotation, not its scale.
    if (!inverse.identity) {
      Matrix4 turned;
      Matrix4::multiply(Matrix4::fromQuaternion(inverse.toQuaternion()), m, turned);
      m = turned;
    }
  }
  inner->setTransform(m);
  return true;
}
