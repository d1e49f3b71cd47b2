// desktop/windows/vr/vr_app_crosshair.cpp - the crosshair's quad, its place in the eye's frame and its size.
#include "desktop/windows/vr/vr_app_crosshair.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/render_pass.h"
#include "desktop/windows/vr/vr_view.h"
#include <algorithm>
#include <cmath>

VRAppGUI::Crosshair::Crosshair(const VRView& view) : view(view) {
  name = "crosshair";
  flags = LAYERS;
  transparent = true;
  noCull = true;  // placed when drawn, wherever its origin is
  CMesh* m = getMesh();
  m->positions = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
  m->texCoords = {0, 1, 1, 1, 0, 0, 1, 0};
  m->primitive = GL_TRIANGLE_STRIP;
  m->twoSided = true;
  m->dirty = true;
  setMaterialSpec("#ffffffffL0 crosshair");
}

float VRAppGUI::Crosshair::halfSize(float fov, float aspect, float distance) {
  const double halfAngle = std::clamp(double(fov), 1.0, 179.0) * M_PI / 360;
  return float(SIZE * std::tan(halfAngle) * distance / (aspect > 0 ? aspect : 1));
}

bool VRAppGUI::Crosshair::prepare() {
  // The deferred list is drawn far to near: at the eye this node comes last.
  if (const RenderPass* pass = RenderPass::current()) {
    const Vec3f eye = pass->frustum.cameraPosition;
    setPosition(getParent() ? getParent()->inverseWorldMatrix().transformPoint(eye) : eye);
  }
  return true;
}

void VRAppGUI::Crosshair::draw() {
  if (!visible) return;
  const VRView::Pass& pass = view.drawingPass();
  const float distance = (pass.zNear + pass.zFar) / 2;
  const float half = halfSize(view.lens().fov, eyeAspect(view.eye(view.drawingEye())), distance);
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_MODELVIEW);
  gl.pushMatrix();
  gl.loadIdentity();  // the eye's frame: the view axis is its -z
  gl.translatef(0, 0, -distance);
  gl.scalef(half, half, half);
  gl.disable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  CMeshNode3D::draw();
  glDepthMask(GL_TRUE);
  gl.enable(GL_DEPTH_TEST);
  gl.popMatrix();
}
