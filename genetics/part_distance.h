// genetics/part_distance.h - how far apart two solid Parts' centres are when they just touch.
//
// A numerical estimate: the first Part's surface is sampled once, then a
// bisection over the centre distance (along the line joining the Parts as
// they are placed now) tests whether any sample falls inside the second Part.
// Samples farther from the second Part's centre than cbrt(3) times its
// largest scale component are never counted, so cuboids meeting corner to
// corner come out somewhat too close.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/containers/slist.h"

class Part;

// The centre distance at which a, on the side of b given by their current
// positions (any side when they coincide), just touches b: within precision/2
// of the boundary the samples show. Both Parts are moved to the origin, so
// callers pass copies. precision should be positive; otherwise an error is
// logged and the search runs to the limit of double precision.
double estimatePartDistance(Part& a, Part& b, double precision, double resolution);

// The upper end of the search, cbrt(3) * (the largest scale components of a
// and b added): no estimate for the pair exceeds it.
double partDistanceUpperBound(const Part& a, const Part& b);

// out := the surface points of p (world coordinates) at resolution samples
// along its largest semi-axis. A Part without a positive scale logs an error
// and gives none.
void samplePartSurface(SListTempl<Pt3D>& out, const Part& p, double resolution);
