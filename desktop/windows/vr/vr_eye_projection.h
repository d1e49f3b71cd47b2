// desktop/windows/vr/vr_eye_projection.h - the two eye viewports and each eye's off-centre projection.
//
// Each eye's image is shifted so that it is centred on its lens: the lens
// centres lie eyedist centimetres apart on a screen of ppi pixels per inch.
#pragma once

#include "desktop/base/matrix4.h"

struct EyeViewport {
  int x = 0, y = 0, width = 0, height = 0;
};

// Left eye: the left half; right eye: the right half; rounded down to whole pixels.
void splitEyeViewports(float x, float y, float width, float height, EyeViewport eyes[2]);

struct EyeProjectionInput {
  float fov = 90;       // degrees, spanning the narrower side
  float zoom = 1;       // > 0
  float eyedist = 5;    // cm between the lens centres
  float ppi = 160;      // pixels per inch of the screen
  float viewWidth = 0;  // pixels of the whole (two-eye) view
  float zNear = 10, zFar = 30000;
};

// Eye width / height clamped to 0.2..5 (1 for an empty eye).
float eyeAspect(const EyeViewport& eye);
// The x-shift entry of eye e (0 left, 1 right); 0 when the view has no width.
float eyeShift(int eye, const EyeProjectionInput& in);
// The perspective matrix of eye e (GL column order).
Matrix4 eyeProjection(int eye, const EyeViewport& viewport, const EyeProjectionInput& in);
