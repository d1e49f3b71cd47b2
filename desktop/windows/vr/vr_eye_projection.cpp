// desktop/windows/vr/vr_eye_projection.cpp - eye rectangles and perspective matrices.
#include "desktop/windows/vr/vr_eye_projection.h"

#include <algorithm>
#include <cmath>

// Splits the view into two eye rectangles and builds an off-centre perspective matrix for each.
// The matrix takes its aspect from the rectangle but its shift from the whole view's width, so
// both must describe the same view.
void splitEyeViewports(float x, float y, float width, float height, EyeViewport eyes[2]) {
  const float half = width / 2;
  eyes[0] = {int(std::floor(x)), int(std::floor(y)), int(std::floor(half)), int(std::floor(height))};
  eyes[1] = {int(std::floor(x + half)), int(std::floor(y)), int(std::floor(half)), int(std::floor(height))};
}

float eyeAspect(const EyeViewport& eye) {
  if (eye.width <= 0 || eye.height <= 0) return 1;
  return std::clamp(float(eye.width) / float(eye.height), 0.2f, 5.0f);
}

float eyeShift(int eye, const EyeProjectionInput& in) {
  if (in.viewWidth <= 0 || in.zoom <= 0) return 0;
  const float lensPixels = in.ppi * in.eyedist / 2.54f;
  // With 160 ppi, 5 cm, zoom 1 and a view 800 wide, the lenses are 315 pixels apart against 400
  // between eye centres: the left eye gets -0.21, the right +0.21.
  return -(lensPixels / (in.viewWidth / 2) - 1) / in.zoom * float(2 * eye - 1);
}

Matrix4 eyeProjection(int eye, const EyeViewport& viewport, const EyeProjectionInput& in) {
  constexpr double DEG = 3.14159265358979323846 / 180;
  const double a = eyeAspect(viewport);
  const double fov = std::clamp(double(in.fov), 1.0, 179.0) * DEG;
  // In a tall eye fov spans the width, so the vertical angle is widened: 90 degrees at aspect 0.5
  // gives about 127.
  const double angle = a >= 1 ? fov : 2 * std::atan(std::tan(fov / 2) / a);
  const double f = 1 / std::tan(angle / 2);
  const double depth = std::max(1e-6, double(in.zFar) - double(in.zNear));
  float m[16] = {};
  m[0] = float(f / a);
  m[5] = float(f);
  m[8] = eyeShift(eye, in);
  m[10] = float(-(in.zNear + in.zFar) / depth);
  m[11] = -1;
  m[14] = float(-2.0 * in.zNear * in.zFar / depth);
  return Matrix4(m, 0);
}
