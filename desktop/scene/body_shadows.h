// desktop/scene/body_shadows.h - the soft shadow quads under a creature's parts and sticks.
//
// Heights are the ground's under each point. A shadow fades as its element
// rises and vanishes 5 above the ground; a stick whose ends stand on ground
// differing in height by more than its horizontal length casts none.
#pragma once

#include "foundation/math/pt3d.h"

struct ShadowQuad {
  float corners[4][3];  // a triangle fan, textured (0,0), (0,1), (1,1), (1,0)
  float alpha;
};

// The shadow of a stick from p (ground height a) to q (ground height c), width factor size; false for none.
bool stickShadow(const Pt3D& p, double groundP, const Pt3D& q, double groundQ, double size, ShadowQuad& out);
// The shadow of a part at p over ground height ground, size factor size; false for none.
bool partShadow(const Pt3D& p, double ground, double size, ShadowQuad& out);
