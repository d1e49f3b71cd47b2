// desktop/windows/vr/vr_view.cpp - per-eye viewports, projections and cameras.
#include "desktop/windows/vr/vr_view.h"

#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/depth_range.h"
#include "desktop/scene/inode3d.h"
#include "foundation/platform/fp_trap_guard.h"
#include <algorithm>

void VRView::sizeChanged() {
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  splitEyeViewports(float(vp[0]), float(vp[1]), float(vp[2]), float(vp[3]), eyes);
  viewportWidth = vp[2];
  recompute = true;
}

void VRView::render() {
  const double now = appTime();
  if (frames++ == 0) {
    firstFrameTime = now;
    if (onFirstFrame) onFirstFrame();
  }
  lastFrameSeconds = frames > 1 ? float(now - firstFrameTime - sinceFirst) : 0;
  sinceFirst = now - firstFrameTime;
  renderPass.frameNumber++;
  renderPass.frameTime = appElapsedTime();
  GLCTarget& gl = GLCTarget::instance();
  // The eyes load their own projections; the GUI drawn after the view needs its own back.
  gl.matrixMode(GL_PROJECTION);
  gl.pushMatrix();
  const VRLensSettings s = settings ? *settings : VRLensSettings();
  if (recompute) {
    recompute = false;
    EyeProjectionInput in;
    in.fov = s.fov;
    in.zoom = s.zoom;
    in.eyedist = s.eyedist;
    in.ppi = guiPhysicalDpi();
    in.viewWidth = float(viewportWidth);
    in.zNear = passes[0].zNear;
    in.zFar = passes[0].zFar;
    for (int e = 0; e < 2; e++) {
      projections[e] = eyeProjection(e, eyes[e], in);
      inverses[e] = projections[e].inverse();
    }
  }
  lensBlock = {s.lensK0 != 0 || s.lensK1 != 0 || s.zoom != 1, s.fov, s.lensK0, s.lensK1, s.zoom};
  if (beforeEyes) beforeEyes();
  {
    // The head may stand on the plane of a world vertex: the GL driver then
    // divides by a clip w of 0 by IEEE rules, which the program's trap would kill.
    FPTrapGuard driverDivides;
    for (int e = 0; e < 2; e++) drawEyeImage(e);
  }
  gl.matrixMode(GL_PROJECTION);
  gl.popMatrix();
  gl.matrixMode(GL_MODELVIEW);
  gl.disable(GL_DEPTH_TEST);
  gl.disable(GL_CULL_FACE);
}

void VRView::drawEyeImage(int e) {
  GLCTarget& gl = GLCTarget::instance();
  const float sep = settings ? settings->sep : VRLensSettings().sep;
  for (int i = 0; i < passCount && i < 2; i++) {
    currentEye = e;
    currentPass = i;
    if (i == 0) glViewport(eyes[e].x, eyes[e].y, eyes[e].width, eyes[e].height);
    // Later passes keep the eye's projection shape with their own depth range.
    Matrix4 p = projections[e];
    const float depth = std::max(1e-6f, passes[i].zFar - passes[i].zNear);
    p.m[10] = -(passes[i].zNear + passes[i].zFar) / depth;
    p.m[14] = -2 * passes[i].zNear * passes[i].zFar / depth;
    gl.matrixMode(GL_PROJECTION);
    gl.loadMatrixf(p.m);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
    gl.translatef(-sep * 0.5f * float(2 * e - 1) * stereoScale, 0, 0);
    if (camera) {
      // The inverse of the camera's turn: its columns are the turned unit axes.
      const Quaternion inv = camera->orientation.conjugate();
      Vec3f ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1};
      inv.rotateVector(ax);
      inv.rotateVector(ay);
      inv.rotateVector(az);
      const float r[16] = {ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0, az.x, az.y, az.z, 0, 0, 0, 0, 1};
      gl.multMatrixf(r);
      gl.translatef(-camera->position.x, -camera->position.y, -camera->position.z);
    }
    // The whole window's depth: the other eye's is of no further use, and on software GL a
    // clear of the whole window is a fill of memory where a scissored one shades every pixel.
    // The stencil, which nothing uses, goes along: depth alone must keep each pixel's stencil
    // bits, one by one. A clip already in force still bounds the clear.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl.enable(GL_DEPTH_TEST);
    glDepthRange(0, 1);
    gl.useProgram(nullptr);
    gl.enable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (drawEye) drawEye(e);
    else drawScene(passes[i]);
  }
}

void VRView::drawScene(const Pass& p) {
  if (!scene || !scene->visible) return;
  GLCTarget& gl = GLCTarget::instance();
  for (GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_TEXTURE_2D}) gl.enable(capability);
  // The light comes from over the viewer's shoulder, as in the desktop's view.
  static const float light[4] = {0.5f, 0.1f, 1.0f, 0.0f};
  gl.pushMatrix();
  gl.loadIdentity();
  gl.lightfv(GL_LIGHT0, GL_POSITION, light);
  gl.popMatrix();
  RenderSurface* previous = RenderSurface::current();
  RenderPass::makeCurrent(&renderPass);
  if (previous) renderPass.copySurface(*previous);
  resetDepthRange(0, 1);
  renderPass.includeMask = p.renderSettings[0];
  renderPass.excludeMask = p.renderSettings[1];
  renderPass.beginFrame();
  renderPass.frustum.update();
  renderPass.deferSorted = 1;
  scene->visit();
  renderPass.drawDeferred();
  gl.useProgram(nullptr);
  RenderPass::setCurrent(previous);
  gl.disableClientState(GL_NORMAL_ARRAY);
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  for (GLenum capability : {GL_LIGHTING, GL_CULL_FACE}) gl.disable(capability);
}
