// desktop/scene/view_frustum.cpp - the frustum from the GL emulation's matrices, and its sphere, point and box tests.
#include "desktop/scene/view_frustum.h"

#include "desktop/render/gl/glc_target.h"
#include <cmath>

namespace {

// c = a × b, column-major.
void multiply16(const float a[16], const float b[16], float c[16]) {
  // c is written while a and b are still being read, so it must be a separate array.
  for (int col = 0; col < 4; col++)
    for (int row = 0; row < 4; row++) {
      float sum = 0;
      for (int k = 0; k < 4; k++) sum += a[k * 4 + row] * b[col * 4 + k];
      c[col * 4 + row] = sum;
    }
}

}  // namespace

void ViewFrustum::update() {
  GLCTarget& gl = GLCTarget::instance();
  gl.getFloatv(GL_PROJECTION_MATRIX, projection);
  gl.getFloatv(GL_MODELVIEW_MATRIX, modelview);
  multiply16(projection, modelview, clip);

  auto row = [&](int r, int k) { return clip[k * 4 + r]; };
  // Each plane is row 3 plus or minus one of the others.
  struct Source {
    int plane, row;
    float sign;
  };
  // Clip space holds a point when x, y and z lie between -w and w. The left side, w + x > 0,
  // therefore becomes row 3 plus row 0, and the right side row 3 minus row 0.
  const Source sources[] = {{PLANE_RIGHT, 0, -1}, {PLANE_LEFT, 0, 1}, {PLANE_BOTTOM, 1, 1},
                            {PLANE_TOP, 1, -1},   {PLANE_FAR, 2, -1}, {PLANE_NEAR, 2, 1}};
  for (const Source& s : sources) {
    float* q = planes[s.plane];
    for (int k = 0; k < 4; k++) q[k] = row(3, k) + s.sign * row(s.row, k);
    // Dividing all four values by the normal's length makes planeValue a true distance, which
    // intersectsSphere needs to compare with a radius.
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    // A degenerate projection leaves the plane as it is rather than dividing by zero.
    if (length > 0)
      for (int k = 0; k < 4; k++) q[k] /= length;
  }

  view.set(modelview, 1);
  inverseView = view.inverse();
  cameraPosition = inverseView.getTranslation();

  const float* m = modelview;
  // The rows of the view matrix are the eye's axes; the eye looks along its negative z, hence the
  // signs.
  forward = {-m[2], -m[6], -m[10]};
  left = {-m[0], -m[4], -m[8]};
  up = Vec3f{m[2], m[6], m[10]}.cross(Vec3f{m[0], m[4], m[8]});
  groundForward = forward;
  // m[6] is -forward.y, so a level or rising view is tilted down too, and the division below never
  // meets zero.
  if (m[6] < 0.2f) groundForward.y = -0.2f;
  // A camera at height 10 with a slope of -0.5 gives t = 20.
  const float t = -cameraPosition.y / groundForward.y;
  lookAt = {cameraPosition.x + forward.x * t, 0, cameraPosition.z + forward.z * t};
}

bool ViewFrustum::intersectsSphere(const BoundingSphere& sphere) const {
  for (int p = 0; p < PLANE_COUNT; p++)
    if (planeValue(p, sphere.centre) <= -sphere.radius) return false;
  return true;
}

bool ViewFrustum::containsPoint(const Vec3f& point) const {
  for (int p = 0; p < PLANE_COUNT; p++)
    if (planeValue(p, point) <= 0) return false;
  return true;
}

bool ViewFrustum::anyCornerInside(const float x[2], const float y[2], const float z[2]) const {
  // Different corners may satisfy different planes, so a box just outside an edge of the frustum
  // can pass; a false result is certain.
  for (int p = 0; p < PLANE_COUNT; p++) {
    bool inside = false;
    for (int corner = 0; corner < 8 && !inside; corner++)
      inside = planeValue(p, {x[corner & 1], y[(corner >> 1) & 1], z[(corner >> 2) & 1]}) > 0;
    if (!inside) return false;
  }
  return true;
}

bool ViewFrustum::intersectsBox(const BoundingBox& box) const {
  const float x[2] = {box.x0, box.x1}, y[2] = {box.y0, box.y1}, z[2] = {box.z0, box.z1};
  return anyCornerInside(x, y, z);
}

bool ViewFrustum::intersectsCube(const Vec3f& c, float h) const {
  const float x[2] = {c.x - h, c.x + h}, y[2] = {c.y - h, c.y + h}, z[2] = {c.z - h, c.z + h};
  return anyCornerInside(x, y, z);
}

bool ViewFrustum::groundCrossing(int i, int j, float& x, float& z) const {
  const float *pi = planes[i], *pj = planes[j];
  const float divisor = pi[2] * pj[0] - pj[2] * pi[0];
  // Solving z from the plane with the larger z coefficient keeps the division accurate. Planes (1,
  // 0, 0, -3) and (0, 0, 1, -4) cross at x = 3, z = 4.
  const float* q = std::fabs(pi[2]) > std::fabs(pj[2]) ? pi : pj;
  if (divisor == 0 || q[2] == 0) return false;
  x = (pi[3] * pj[2] - pj[3] * pi[2]) / divisor;
  z = -(q[0] * x + q[3]) / q[2];
  return true;
}

// Replaces whichever matrix is current, so the matrix mode must be chosen beforehand.
void ViewFrustum::loadViewMatrix() const { GLCTarget::instance().loadMatrixf(modelview); }
