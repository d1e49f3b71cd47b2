// desktop/scene/view_frustum.h - ViewFrustum, a frame's view state: clip planes, view matrices, camera axes and the looked-at ground point.
//
// Recomputed from the GL emulation's matrices once per frame, after the view
// has set its projection and camera.
#pragma once

#include "desktop/base/matrix4.h"
#include "desktop/scene/bounding_box.h"
#include "desktop/scene/bounding_sphere.h"

struct ViewFrustum {
  enum Plane { PLANE_FAR = 0, PLANE_NEAR, PLANE_RIGHT, PLANE_LEFT, PLANE_BOTTOM, PLANE_TOP, PLANE_COUNT };

  // (a, b, c, d) with a unit normal; inside means a·x + b·y + c·z + d > 0.
  float planes[PLANE_COUNT][4] = {};
  float projection[16] = {};
  float modelview[16] = {};
  float clip[16] = {};  // projection × modelview
  Matrix4 view;
  Matrix4 inverseView;
  Vec3f cameraPosition;
  Vec3f forward;
  Vec3f left;
  Vec3f up;
  // forward, tilted to at least 0.2 downwards, so that it always meets the ground.
  Vec3f groundForward;
  // Where groundForward from the camera meets y = 0.
  Vec3f lookAt;

  void update();

  // False when the sphere lies wholly outside one plane (touching from outside counts as outside).
  bool intersectsSphere(const BoundingSphere& sphere) const;
  // Strictly inside every plane.
  bool containsPoint(const Vec3f& point) const;
  bool intersectsBox(const BoundingBox& box) const;
  bool intersectsCube(const Vec3f& centre, float halfSize) const;
  // (x, z) where planes i and j cross on y = 0; false, with x and z untouched, when their traces are parallel.
  bool groundCrossing(int i, int j, float& x, float& z) const;
  // Makes modelview the GL emulation's current matrix.
  void loadViewMatrix() const;

  // Debug drawing of the looked-at point and of the frustum's trace on the ground.
  void drawLookAtMarker() const;
  void drawFootprint() const;

 private:
  float planeValue(int plane, const Vec3f& p) const {
    const float* q = planes[plane];
    return q[0] * p.x + q[1] * p.y + q[2] * p.z + q[3];
  }
  bool anyCornerInside(const float x[2], const float y[2], const float z[2]) const;
};

// Debug markers on the ground, in bytes of colour.
void drawGroundMarker(unsigned char r, unsigned char g, unsigned char b, unsigned char a, float x, float y, float z,
                      float size);
void drawGroundLine(unsigned char r, unsigned char g, unsigned char b, unsigned char a, float x1, float z1, float x2,
                    float z2, float y);
