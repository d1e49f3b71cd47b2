// desktop/scene/view3df.cpp - the 3D view's frame, its perspective and camera, and projecting points with the last frame's matrices.
#include "desktop/scene/view3df.h"

#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/depth_range.h"
#include "desktop/scene/flat_material_applicator.h"
#include "desktop/scene/inode3d.h"
#include "foundation/log/log.h"
#include "sim/camera/camera.h"
#include <algorithm>
#include <cmath>

namespace {

// Draws a scene into a GUI control and answers questions about where points land in it. renderGL
// loads the projection and the camera matrix, lets pass.frustum copy them, walks the tree once, or
// twice with a shadow, and then restores the state the GUI needs. projectPoint and the Proj
// methods built on it read that copy, so they answer for the last frame, while screenToRay and
// getTarget ask the camera directly. projection.valid guards the copy: it is false until a frame
// is finished and again when a frame finds no size or no scene.
constexpr double kDegrees = 57.29577951308232;

// The silhouette's applicator, made the first time a view draws a shadow and kept to the end.
FlatMaterialApplicator& silhouetteApplicator() {
  static FlatMaterialApplicator* flat = new FlatMaterialApplicator(0xffffff);
  return *flat;
}

// One sum of double products, rounded to single precision as the frame's matrices are.
float row(const float* p, int first, const Pt3D& v) {
  // The matrix is column-major, so steps of 4 from first walk along one row: 0 is clip x, 1 is y,
  // 2 is z and 3 is w.
  return float(double(p[first]) * v.x + double(p[first + 4]) * v.y + double(p[first + 8]) * v.z + double(p[first + 12]));
}

}  // namespace

View3DF::View3DF() {
  viewWidth = viewHeight = 1;
}

void View3DF::sizeChanged() {
  // A local array: a listener that needs the size after the call must copy it.
  const int size[2] = {int(getWidth()), int(getHeight())};
  resizeListeners.notify(size);
}

void View3DF::walkScene() {
  if (root && root->visible) root->visit();
  pass.drawDeferred();
  GLCTarget::instance().useProgram(nullptr);
}

void View3DF::renderGL() {
  if (!camera) {
    logPrintf("View3DF", "drawGL", LOG_ERROR, "the view has no camera: nothing drawn");
    return;
  }
  // A zero-sized view has no aspect: nothing is drawn and nothing can be projected.
  // Without a scene (shown elsewhere, as in VR mode) there is nothing to draw,
  // project or redraw: its shadow pass alone would cost a frame's work.
  if (!(getWidth() > 0 && getHeight() > 0) || !root) {
    projection.valid = false;
    return;
  }
  GLCTarget& gl = GLCTarget::instance();
  // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
  // first.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_BLEND}) gl.enable(capability);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  gl.matrixMode(GL_PROJECTION);
  // Paired with the popMatrix after the walk, which gives the GUI its projection back.
  gl.pushMatrix();
  setupProjection();
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  setupCamera();
  static const float light[4] = {0.5f, 0.1f, 1.0f, 0.0f};
  // GL transforms a light's position by the modelview matrix of the moment, so this must follow
  // setupCamera for the light to stay fixed in the scene. The fourth value of 0 makes it a
  // direction.
  gl.lightfv(GL_LIGHT0, GL_POSITION, light);

  pass.frameNumber++;
  pass.frameTime = appElapsedTime();
  RenderSurface* previous = RenderSurface::current();
  RenderPass::makeCurrent(&pass);
  resetDepthRange(0, 1);
  if (previous) pass.copySurface(*previous);
  pass.beginFrame();
  // Must come after both matrices are set, since it reads them back from GL.
  pass.frustum.update();
  pass.deferSorted = 1;
  gl.enable(GL_CULL_FACE);
  gl.enable(GL_TEXTURE_2D);

  if (shadow) {
    clipSuspend();
    postProcessing.scale = 0.25f;
    postProcessing.tint = 0xff000000;
    postProcessing.blur = true;
    postProcessing.alphaFromColor = true;
    postProcessing.begin(0);
    MaterialApplicator* normal = MaterialApplicator::current;
    // The current applicator is shared by all views, so the silhouette's is in place for this walk
    // alone and the normal one returns before the scene itself is drawn.
    MaterialApplicator::current = &silhouetteApplicator();
    walkScene();
    postProcessing.end();
    MaterialApplicator::current = normal;
    clipResume();
    // The scene itself, drawn normally over its shadow.
    pass.beginFrame();
    walkScene();
  } else {
    postProcessing.begin(0);
    walkScene();
    postProcessing.end();
  }

  RenderPass::setCurrent(previous);
  gl.matrixMode(GL_PROJECTION);
  gl.popMatrix();
  gl.matrixMode(GL_MODELVIEW);
  gl.disableClientState(GL_NORMAL_ARRAY);
  gl.disableClientState(GL_COLOR_ARRAY);
  for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_CULL_FACE, GL_FOG}) gl.disable(capability);
  // The GUI draws with these on, whatever the scene's last material left.
  gl.enable(GL_BLEND);
  gl.enable(GL_TEXTURE_2D);
  // Asks for the next frame, so a view with camera, scene and size keeps redrawing.
  invalidate();
  projection.valid = getWidth() > 0 && getHeight() > 0;
}

void View3DF::setupProjection() {
  GLCTarget& gl = GLCTarget::instance();
  gl.loadIdentity();
  if (!(getHeight() > 0)) return;
  float a = getWidth() / getHeight();
  const double f = camera ? camera->getViewAngle() : 45;
  // Turns an angle meant for the width into the vertical one perspective expects: 50 degrees at
  // aspect 0.5 becomes about 86.
  auto widened = [&](double aspect) { return 2 * std::atan(std::tan(f / 2 / kDegrees) / aspect) * kDegrees; };
  double fovy = f;
  // A view taller than wide keeps the camera's angle across its width, a wider one keeps it over
  // its height. Beyond 0.2 and 5 the aspect is held, so the picture is stretched instead.
  if (a > 0.2f && a < 1) {
    fovy = widened(a);
  } else if (a >= 5) {
    a = 5;
  } else if (a <= 0.2f) {
    a = 0.2f;
    fovy = widened(0.2);
  }
  gl.perspective(float(fovy), a, nearPlane, farPlane);
}

void View3DF::setupCamera() {
  const Orient o = camera->getOrient();
  const Pt3D e = camera->getPosition();
  // Eye x = −Y (the camera's left), eye y = Z (up), eye z = −X (behind).
  const Pt3D rows[3] = {-o.y, o.z, -o.x};
  float m[16] = {};
  for (int r = 0; r < 3; r++) {
    m[r] = float(rows[r].x);
    m[4 + r] = float(rows[r].y);
    m[8 + r] = float(rows[r].z);
    // Moves the eye to the origin: for a camera at (3, 0, 0) looking along +x, m[14] is 3, which
    // puts the world's origin 3 units behind the eye.
    m[12 + r] = float(-(rows[r] * e));
  }
  m[15] = 1;
  GLCTarget::instance().multMatrixf(m);
}

int View3DF::projectPoint(const Pt3D& point, int out[2]) const {
  const float* p = pass.frustum.clip;
  // Clip z reaches zero a little beyond the near plane: with near 1 and far 3000, points closer
  // than about 2 units are refused.
  if (row(p, 2, point) < 0) return 0;
  const float w = row(p, 3, point);
  if (w == 0) return 0;
  // Clip x / w of 0.5 in a view 800 wide gives 600; y is flipped, as pixels count from the top.
  // Points beside the view still succeed, with pixels outside it.
  out[0] = int((row(p, 0, point) / w + 1) * 0.5f * getWidth());
  out[1] = int((1 - row(p, 1, point) / w) * 0.5f * getHeight());
  return 1;
}

bool View3DF::project3D(INode3D* node, const Pt3D& point, int out[2]) {
  Pt3D p = point;
  if (node && !node->worldMatrix().identity) {
    const Vec3f moved = node->worldMatrix().transformPoint(toVec3f(p));
    p = Pt3D(moved.x, moved.y, moved.z);
  }
  return projection.valid && projectPoint(p, out);
}

Vec3f View3DF::cameraPosition() {
  if (!camera) return {};
  return toVec3f(camera->getPosition());
}

// --- the projection

int View3DF::Proj::project(const Pt3D& point, int out[2]) { return valid ? view->projectPoint(point, out) : 0; }

// Clip z before the division by w, so it grows with distance and is not confined to 0..1.
double View3DF::Proj::depth(const Pt3D& point) { return valid ? row(view->pass.frustum.clip, 2, point) : 0; }

double View3DF::Proj::projectedSize(const Pt3D& point, double length) { return projectedSizeAlongAxes(*this, point, length); }

Pt3D View3DF::Proj::getTarget() { return view->camera ? view->camera->getTarget() : Pt3D(); }

void View3DF::Proj::screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) {
  Camera* camera = view->camera;
  const double w = view->getWidth(), h = view->getHeight();
  // Without a camera or a size, origin and direction stay as the caller left them.
  if (!camera || !(w > 0 && h > 0)) return;
  origin = camera->getPosition();
  const Orient o = camera->getOrient();
  const double t = std::tan(camera->getViewAngle() / kDegrees);
  const double across = (2 * viewPoint[0] / w - 1) * (w * t / h);
  const double down = (2 * viewPoint[1] / h - 1) * t;
  direction = o.x - o.y * across + o.z * down;
}

int View3DF::Proj::screenAxesAt(const Pt3D& point, Orient& out) {
  int ignored[2];
  // The pixel is not used; the call filters out points that cannot be projected, for which out is
  // left unchanged.
  if (!project(point, ignored)) return 0;
  const float* v = view->pass.frustum.modelview;
  const float* q = view->pass.frustum.projection;
  const double d = double(q[12]) + q[0] - double(q[8]) * view->nearPlane;
  const double s = std::max(view->getWidth(), view->getHeight()) * depth(point) * d / 2000;
  // The rows of the view matrix are the eye's axes in scene coordinates: right and up are scaled
  // with depth, while z stays unscaled and points into the view.
  out.x = Pt3D(v[0], v[4], v[8]) * s;
  out.y = Pt3D(v[1], v[5], v[9]) * s;
  out.z = Pt3D(-v[2], -v[6], -v[10]);
  return 1;
}

int* View3DF::Proj::getViewportSize() {
  // One array serves all views, and the next call overwrites it.
  static int size[2];
  size[0] = int(view->getWidth());
  size[1] = int(view->getHeight());
  return size;
}

// The size always comes from the control, so a value set here is ignored.
void View3DF::Proj::setViewportSize(int, int) {}
