// viewer/scene/ssg_view_projection.cpp - SSGViewProjection, the Projection of a scene-graph view.
#include "viewer/scene/ssg_view_projection.h"

#include "sim/camera/simple_camera.h"
#include "viewer/scene/ssg_view.h"
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A pixel coordinate, or false when it lies beyond what an int holds.
bool toPixel(double v, int& out) {
  // Written so that NaN fails too, since a comparison with NaN is false; casting such a value to
  // int would be undefined. The cast cuts towards zero, so -0.5 becomes pixel 0.
  if (!(v > INT_MIN && v < INT_MAX)) return false;
  out = static_cast<int>(v);
  return true;
}

Pt3D cameraPosition(SimpleCamera* camera) {
  // The orientation's x axis is the line of sight, so the eye lies the camera distance behind the
  // target: target (0,0,0), axis (1,0,0) and distance 5 give (-5,0,0).
  return camera->getTarget() - camera->getOrient().x * camera->getDistance();
}

}  // namespace

bool SSGViewProjection::rebuild() {
  ssgContext* context = view.getContext();
  if (!context || !view.camera) return false;
  sgFrustum* f = context->getFrustum();
  double l = f->getLeft(), r = f->getRight(), b = f->getBot(), t = f->getTop(), n = f->getNear(), fa = f->getFar();
  // glFrustum's matrix, column-major.
  double p[16] = {};
  p[0] = 2 * n / (r - l);
  p[5] = 2 * n / (t - b);
  p[8] = (r + l) / (r - l);
  p[9] = (t + b) / (t - b);
  // With near 1 and far 3 this is -2 and p[14] is -3: eye-space z = -1 gives clip z -1 and w 1, z
  // = -3 gives 3 and 3, so z/w runs from -1 to 1.
  p[10] = -(fa + n) / (fa - n);
  p[11] = -1;
  p[14] = -2 * fa * n / (fa - n);
  sgMat4 modelview;
  context->getModelviewMatrix(modelview);
  // The view's transform moves the camera's eye to the origin: fold it in.
  Pt3D eye = cameraPosition(view.camera);
  // Only the translation row is written and only the three axis rows are read, so the update can
  // be done in place.
  for (int row = 0; row < 3; row++)
    modelview[3][row] -= static_cast<float>(modelview[0][row] * eye.x + modelview[1][row] * eye.y +
                                            modelview[2][row] * eye.z);
  // Both matrices keep the column in the first index, so the product applies the modelview first
  // and the projection second.
  for (int col = 0; col < 4; col++)
    for (int row = 0; row < 4; row++) {
      double sum = 0;
      for (int k = 0; k < 4; k++) sum += p[k * 4 + row] * modelview[col][k];
      matrix[col * 4 + row] = static_cast<float>(sum);
    }
  return true;
}

void SSGViewProjection::toClip(const Pt3D& point, double clip[4]) const {
  for (int row = 0; row < 4; row++)
    clip[row] = matrix[row] * point.x + matrix[4 + row] * point.y + matrix[8 + row] * point.z + matrix[12 + row];
}

int SSGViewProjection::project(const Pt3D& point, int out[2]) {
  if (!rebuild()) return 0;
  double clip[4];
  toClip(point, clip);
  // With positive near and far distances, a clip z of 0 or more also means a positive w, so points
  // behind the eye stop here rather than appear mirrored.
  if (clip[2] < 0 || clip[3] == 0) return 0;
  int x, y;
  // Maps -1..1 to the view's pixels with y turned over: in an 800 by 600 view, x/w = 0.5 and y/w =
  // 0.5 give pixel (600, 150). The caller's array stays untouched unless both coordinates fit.
  if (!toPixel((clip[0] / clip[3] + 1) * 0.5 * view.width, x) ||
      !toPixel(0.5 * (1 - clip[1] / clip[3]) * view.height, y))
    return 0;
  out[0] = x;
  out[1] = y;
  return 1;
}

double SSGViewProjection::depth(const Pt3D& point) {
  if (!rebuild()) return 0;
  double clip[4];
  toClip(point, clip);
  return clip[2];
}

// Measures the longest side of the triangle between three points set off from the given one along
// the world axes, so a length seen end-on along one axis still counts. If an end can't be
// projected the answer is 1; ends that fall in the same pixel give 0.
double SSGViewProjection::projectedSize(const Pt3D& point, double length) {
  const Pt3D ends[3] = {point + Pt3D(length, 0, 0), point + Pt3D(0, length, 0), point + Pt3D(0, 0, length)};
  int pixels[3][2];
  for (int i = 0; i < 3; i++)
    if (!project(ends[i], pixels[i])) return 1;
  double largest = 0;
  for (int i = 0; i < 3; i++) {
    int j = (i + 1) % 3;
    largest = std::max(largest, std::hypot(pixels[i][0] - pixels[j][0], pixels[i][1] - pixels[j][1]));
  }
  return largest;
}

Pt3D SSGViewProjection::getTarget() {
  return view.camera ? view.camera->getTarget() : Pt3D();
}

void SSGViewProjection::screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) {
  // Serves here as the test for a context and a camera; on failure the caller's origin and
  // direction keep their old values.
  if (!rebuild()) return;
  sgFrustum* f = view.getContext()->getFrustum();
  double l = f->getLeft() + static_cast<double>(viewPoint[0]) / view.width * (f->getRight() - f->getLeft());
  // Pixel rows run downwards, the frustum's top is up.
  double m = f->getTop() - static_cast<double>(viewPoint[1]) / view.height * (f->getTop() - f->getBot());
  Orient o = view.camera->getOrient();
  origin = cameraPosition(view.camera);
  // The camera's y axis points to the left of the screen, hence the minus. The direction isn't
  // normalized: origin + direction is the point on the near plane.
  direction = o.z * m - o.y * l + o.x * f->getNear();
}

int SSGViewProjection::screenAxesAt(const Pt3D& point, Orient& out) {
  int pixel[2];
  double angle = view.camera ? view.camera->getViewAngle() : 0;
  // The angle test also keeps the division below from meeting zero or NaN.
  if (!(angle > 0) || !project(point, pixel)) return 0;
  // The scale grows with depth, which offsets the shrinking of distant things on screen.
  double s = depth(point) / angle / 30 * std::max(view.width, view.height);
  Orient o = view.camera->getOrient();
  // The result's x points right and its y up on the screen, both of length s; its z is the
  // unscaled line of sight.
  out = Orient(o.y * -s, o.z * s, o.x);
  return 1;
}

int* SSGViewProjection::getViewportSize() {
  // The caller gets a pointer to this member array, so a later call overwrites the numbers it is
  // holding.
  size[0] = view.width;
  size[1] = view.height;
  return size;
}
