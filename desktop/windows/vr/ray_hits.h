// desktop/windows/vr/ray_hits.h - where a laser ray meets a sphere or a flat panel.
#pragma once

#include "desktop/base/float_vectors.h"

// The distance t ≥ 0 along the ray to the sphere (the nearer crossing ahead), or -1 for a miss.
float raySphereDistance(const Vec3f& origin, const Vec3f& direction, const Vec3f& centre, float radius);

struct PanelFrame {
  Vec3f origin{0, 0, 0};
  Vec3f axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};  // unit, world
  float scale = 1;                                        // world units per panel pixel, > 0
  float width = 0, height = 0;                            // the GUI's pixels
};

struct PanelHit {
  bool hit = false;
  float distance = -1;
  float px = 0, py = 0;  // GUI pixel, y down from the top
};

// The ray against the panel's plane; a ray parallel to it, behind it or
// meeting the plane outside the GUI's area misses.
PanelHit intersectPanel(const Vec3f& origin, const Vec3f& direction, const PanelFrame& panel);
