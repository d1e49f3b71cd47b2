// desktop/scene/render_pass.cpp - the current-pass stack, deferral of transparent nodes, far-to-near drawing and pixel sizes.
#include "desktop/scene/render_pass.h"

#include "desktop/render/gl/matrix4_gl.h"
#include "desktop/scene/inode3d.h"
#include <algorithm>
#include <cmath>

float RenderPass::detailFactor = 1.0f;

namespace {

// The pass last made current through this class; it is the current pass only while it is also the current surface.
RenderPass* lastPass = nullptr;

std::vector<RenderSurface*>& savedSurfaces() {
  static std::vector<RenderSurface*> stack;
  return stack;
}

float distance(const Vec3f& a, const Vec3f& b) {
  const Vec3f d = a - b;
  return std::sqrt(d.dot(d));
}

}  // namespace

RenderPass::RenderPass() {
  setSize(1, 1);
  viewportWidth = viewportHeight = 1;
  viewportW = viewportH = 1;
}

RenderPass* RenderPass::current() {
  // The GUI installs its plain screen record with RenderSurface::setCurrent, so the two are compared.
  return lastPass && RenderSurface::current() == lastPass ? lastPass : nullptr;
}

void RenderPass::setCurrent(RenderSurface* surface) {
  lastPass = dynamic_cast<RenderPass*>(surface);
  RenderSurface::setCurrent(surface);
}

void RenderPass::makeCurrent(RenderPass* pass) {
  savedSurfaces().clear();
  setCurrent(pass);
}

RenderSurface* RenderPass::push(RenderSurface* surface) {
  RenderSurface* previous = RenderSurface::current();
  savedSurfaces().push_back(previous);
  setCurrent(surface);
  return previous;
}

RenderSurface* RenderPass::pop() {
  RenderSurface* was = RenderSurface::current();
  std::vector<RenderSurface*>& stack = savedSurfaces();
  RenderSurface* restored = nullptr;
  if (!stack.empty()) {
    restored = stack.back();
    stack.pop_back();
  }
  setCurrent(restored);
  return was;
}

void RenderPass::beginFrame() {
  deferred.clear();
  pixelSizeOverrideValue = -1;
}

int RenderPass::defer(INode3D* node) {
  if (deferSorted == 1 && node->transparent) {
    deferred.push_back(node);
    return 0;
  }
  return 1;
}

bool RenderPass::fartherThan(INode3D* a, INode3D* b) const {
  const Vec3f& eye = frustum.cameraPosition;
  return distance(eye, a->worldMatrix().getTranslation()) > distance(eye, b->worldMatrix().getTranslation());
}

void RenderPass::drawDeferred() {
  std::sort(deferred.begin(), deferred.end(), [this](INode3D* a, INode3D* b) { return fartherThan(a, b); });
  // By index, the length read anew: a drawn node may defer transparent descendants.
  for (size_t i = 0; i < deferred.size(); i++) {
    INode3D* node = deferred[i];
    const Matrix4 world = node->worldMatrix();
    pushMultiplyGL(world);
    node->draw();
    popGL(world);
  }
}

void RenderPass::updatePixelScale() {
  const float* p = frustum.projection;
  const float w = p[11] * 1000 + p[3] + p[15];
  const float s = (orientation & 1) ? float(viewportHeight) * p[1] : float(viewportWidth) * p[0];
  // Before the first frustum update the projection is all zeros: no scale yet.
  pixelScale = s != 0 ? std::fabs(w / s) * 0.002f * detailFactor : 0;
}

void RenderPass::setPixelScale(float v) { pixelScale = v * detailFactor; }

float RenderPass::pixelSizeAt(const Vec3f& point) const { return distance(frustum.cameraPosition, point) * pixelScale; }

float RenderPass::pixelSizeAt(INode3D* node) const {
  if (pixelSizeOverrideValue >= 0 || !node) return pixelSizeOverrideValue;
  const BoundingSphere& sphere = node->getBounds();
  const Vec3f centre = node->worldMatrix().transformPoint(sphere.centre);
  return pixelScale * std::max(0.0f, distance(frustum.cameraPosition, centre) - 0.5f * sphere.radius);
}
