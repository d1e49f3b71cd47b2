// viewer/style/zylo_shadows.h - the soft shadows of a creature's parts and joints on the ground, as quads.
//
// Ground heights are the surface height plus an offset: 0 under the ODE
// engine, -0.2 under the others, whose bodies rest a little into the ground.
// Shadows fade as the element rises; none is made for an element too high,
// or for one whose ends lie on too steep or too short a stretch of ground.
#pragma once

#include "foundation/math/pt3d.h"
#include <functional>
#include <vector>

class MechObject;
struct MechPart;

struct ShadowCorner {
  double x, y, z;
  float u, v;
};

struct ShadowQuad {
  ShadowCorner corners[4];
  float alpha;
};

// Ground height under (x, y), offset included.
using GroundHeight = std::function<double(double x, double y)>;

// The quad between p and q with half width a; false when none is cast.
bool stretchedShadow(const Pt3D& p, const Pt3D& q, double a, const GroundHeight& ground, ShadowQuad& quad);
// The shadow of a part of size s > 0; false when none is cast.
bool partShadow(const MechPart& part, double s, const GroundHeight& ground, ShadowQuad& quad);

// Every joint shadow, then every part shadow of the body; the sizes per element
// come from sizeOfJoint and sizeOfPart (0 or less: none).
std::vector<ShadowQuad> bodyShadows(const MechObject& body, const std::function<double(int)>& sizeOfJoint,
                                    const std::function<double(int)>& sizeOfPart, const GroundHeight& ground);
