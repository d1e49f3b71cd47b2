// genetics/fH/fh_geometry.h - evenly spread directions and the rotation between two directions, for laying out fH bodies.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"

// Unit vector k of n spread over the sphere along a golden-angle spiral (k = 0 nearest +z).
Pt3D fibonacciSpherePoint(int n, int k);

// The rotation (as Orient, so transform(a) is b) that turns direction a onto
// direction b by the smallest angle; for exactly opposite directions a half
// turn about an axis perpendicular to a. Both are normalised first; a zero
// vector gives the identity.
Orient rotationBetween(const Pt3D& a, const Pt3D& b);
