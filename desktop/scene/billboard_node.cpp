// desktop/scene/billboard_node.cpp - turning and scaling the inner child towards the current pass's camera.
#include "desktop/scene/billboard_node.h"

#include "desktop/scene/render_pass.h"
#include <cmath>

// Turns one child towards the camera by rewriting that child's transform on each prepare. The
// child is tracked by a raw pointer paired with a lifetime token, and setInner, clone and prepare
// reach it through getInner, which checks both. A built-in member node fills the place until
// setInner replaces it.
BillboardNode::BillboardNode(float distanceExponent, float pitchFactor, float heightOffset)
    : distanceExponent(distanceExponent), pitchFactor(pitchFactor), heightOffset(heightOffset), inner(nullptr) {
  setInner(&defaultInner);
}

BillboardNode::~BillboardNode() {
  // defaultInner is a member: it must leave before the base deletes the children (the inner one with them).
  removeChild(&defaultInner);
}

INode3D* BillboardNode::getInner() const {
  // The lifetime test comes first because inner may already be deleted, and asking it for its
  // parent would then read freed memory.
  return !innerLife.expired() && inner->getParent() == this ? inner : nullptr;
}

void BillboardNode::setInner(INode3D* node) {
  if (INode3D* old = getInner()) removeChild(old);
  inner = node;
  innerLife = node ? node->lifetime() : std::weak_ptr<const void>();
  if (node) addChild(node);
}

INode3D* BillboardNode::clone() {
  auto* copy = new BillboardNode(distanceExponent, pitchFactor, heightOffset);
  INode3D* turned = getInner();
  // The copy already has a default child of its own, so only a replacement is cloned.
  if (turned && turned != &defaultInner) copy->setInner(turned->clone());
  return copy;
}

bool BillboardNode::prepare() {
  lastWorldPosition = worldMatrix().getTranslation();
  INode3D* turned = getInner();
  if (!turned) return true;
  const RenderPass* pass = RenderPass::current();
  const Vec3f d = lastWorldPosition - (pass ? pass->frustum.cameraPosition : Vec3f{});

  Matrix4 m;
  if (mode == UP_Y || mode == UP_Z) {
    Vec3f angles;
    if (mode == UP_Y) {
      const float yaw = std::atan2(d.x, d.z);
      const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * pitchFactor;
      // The extra half turn makes +z face the camera: seen from the origin, a billboard at (0, 0,
      // -5) gets pi + pi, which is no turn at all.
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
    // With exponent 0.5 a billboard 9 away is scaled by 3; with exponent 1 the growth cancels the
    // perspective shrinking.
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
  turned->setTransform(m);
  return true;
}
