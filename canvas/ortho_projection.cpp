// canvas/ortho_projection.cpp - the orthographic projection's lazy refresh from the camera and its mappings.
#include "canvas/ortho_projection.h"

#include "sim/camera/simple_camera.h"
#include <algorithm>

// Maps world points to pixels and back without perspective, using axes and a scale cached from the
// camera. Most mappings call update first, which recomputes the cache only after a relevant camera
// change; projectedSize uses the scale as it stands.
OrthoProjection::OrthoProjection(SimpleCamera* camera) : camera(camera) {}

void OrthoProjection::update() {
  if (!camera || camera->changeCounter == cameraStamp) return;
  // A wrapped counter makes every stamp look old, so it refreshes regardless.
  bool changed = camera->changeCounter < 0 && cameraStamp > 0;
  for (int32_t s : camera->changeStamps) changed = changed || s > cameraStamp;
  // Stored before the early returns, so an irrelevant change is not examined again.
  cameraStamp = camera->changeCounter;
  if (!changed) return;
  const double distance = camera->getDistance();
  // A camera on its target has no scale; the last one is kept rather than dividing by zero.
  if (distance == 0) return;
  const Orient o = camera->getOrient();
  const double k = camera->getViewAngle() / distance / 15;
  // The halving is in integers. A 100 by 100 view, angle 30 and distance 10 give k 0.2 and a scale
  // of 10 pixels per unit.
  scale = double(std::max(viewWidth, viewHeight) / 2) * k;
  depthAxis = o.x * k;
  horizontalAxis = o.y * scale;
  verticalAxis = o.z * scale;
  centre = camera->getTarget();
}

int OrthoProjection::project(const Pt3D& point, int out[2]) {
  update();
  const Pt3D d = point - centre;
  // Subtracted because the second and third orientation rows point left and up on the screen.
  out[0] = viewWidth / 2 - int(horizontalAxis * d);
  out[1] = viewHeight / 2 - int(verticalAxis * d);
  return 1;
}

double OrthoProjection::depth(const Pt3D& point) {
  update();
  return depthAxis * (point - centre);
}

double OrthoProjection::projectedSize(const Pt3D&, double length) { return length * scale; }

Pt3D OrthoProjection::getTarget() { return camera ? camera->getTarget() : Pt3D(); }

void OrthoProjection::screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) {
  update();
  if (!camera) return;
  const Orient o = camera->getOrient();
  direction = o.x;
  double a = 0, b = 0;
  if (scale != 0) {
    // Inverts project: at scale 10 in a view 100 wide, pixel 30 lies 2 units along o.y. Rays are
    // parallel, so only the origin varies.
    a = (viewWidth / 2 - viewPoint[0]) / scale;
    b = (viewHeight / 2 - viewPoint[1]) / scale;
  }
  origin = o.y * a + o.z * b + camera->getPosition();
}

int OrthoProjection::screenAxesAt(const Pt3D&, Orient& out) {
  update();
  if (!camera || scale == 0) return 0;
  const Orient o = camera->getOrient();
  // The world length that spans the longer side of the view.
  const double t = std::max(viewWidth, viewHeight) / scale;
  out = Orient(-(o.y * t), o.z * t, o.x);
  return 1;
}

int* OrthoProjection::getViewportSize() {
  viewportSize[0] = viewWidth;
  viewportSize[1] = viewHeight;
  return viewportSize;
}

void OrthoProjection::setViewportSize(int width, int height) {
  viewWidth = width;
  viewHeight = height;
  // The scale depends on the view size, so the cache must be rebuilt even if the camera stays
  // still.
  if (camera) cameraStamp = 0;
}
