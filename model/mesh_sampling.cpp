/*
 * Walks points over segments, surfaces and volumes one call at a time, keeping the position of the
 * walk in the sampler's fields. Composite samplers pull from simpler ones: a rectangle draws lines
 * between two edge Segments, a cylinder wall draws lines through the points of an Ellipse, and a
 * model walk runs a part sampler and filters out covered points. Several start with an empty inner
 * sampler, which the loop in tryGetNext refills until the outer one runs out. Density must be set
 * before initialize, since point counts and arc steps are fixed there.
 */
#include "model/mesh_sampling.h"

#include "foundation/log/log.h"
#include "model/geometry_utils.h"
#include "model/model.h"
#include <climits>
#include <cmath>

namespace MeshBuilder {

namespace {

// The split point of a quarter ellipse, where its slope is -1, along the semi-axis first.
double splitCoordinate(double first, double second) { return first * first / std::sqrt(first * first + second * second); }

}  // namespace

// --- Iterator ---

void Iterator::forEachPoint(PointCallback& callback) {
  Pt3D p;
  while (tryGetNext(p)) callback.handle(p);
}

void Iterator::collectPoints(SListTempl<Pt3D>& points) {
  Pt3D p;
  while (tryGetNext(p)) points.push(p);
}

double segmentFraction(int i, int n) { return n == 1 ? 0.0 : (double)i / (n - 1); }
double centredFraction(int i, int n) { return n == 1 ? -0.5 : (double)i / (n - 1) - 0.5; }
double centredOffset(int i, int n, double length) { return centredFraction(i, n) * length; }
double interpolate(double a, double b, double t) { return a + (b - a) * t; }

// --- Segment ---

void Segment::initialize(const Pt3D& from, const Pt3D& to, bool skipFirst, bool skipLast, bool forceOdd) {
  start = from;
  end = to;
  // Rounding up keeps the spacing at or below 1/density: length 1 at density 2.5 gives 4 points,
  // 1/3 apart.
  double n = std::ceil(from.distanceTo(to) * density) + 1;
  // Non-finite or negative densities give one point; huge ones stop at what an int holds.
  if (!(n >= 1)) n = 1;
  // The limit must come before the cast, as converting a double beyond the range of int is
  // undefined. It also leaves room for the increment below.
  if (n > INT_MAX - 2) n = INT_MAX - 2;
  count = (int)n;
  if (forceOdd && count % 2 == 0) count++;
  index = skipFirst ? 1 : 0;
  // Skipping both ends of a segment of one or two points leaves index >= endIndex, an empty
  // sequence. The composite samplers use this to start with nothing to give.
  endIndex = skipLast ? count - 1 : count;
}

bool Segment::tryGetNext(Pt3D& point) {
  if (index >= endIndex) return false;
  // Each point is computed from its index, not from the point before, so rounding errors don't add
  // up along the segment.
  double t = segmentFraction(index, count);
  point.x = interpolate(start.x, end.x, t);
  point.y = interpolate(start.y, end.y, t);
  point.z = interpolate(start.z, end.z, t);
  index++;
  return true;
}

// --- RectangleSurface ---

void RectangleSurface::initialize(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& d, bool skipLine,
                                  bool skipEdgeEnds, bool odd) {
  skipLineEnds = skipLine;
  forceOdd = odd;
  // Segment::initialize turns density into a count at once, so the densities have to be handed
  // down first.
  edge1.setDensity(density);
  edge2.setDensity(density);
  line.setDensity(density);
  edge1.initialize(a, b, skipEdgeEnds, skipEdgeEnds, odd);
  edge2.initialize(c, d, skipEdgeEnds, skipEdgeEnds, odd);
  line.initialize(a, a, true, true, false);  // empty: the first call starts a line
}

void RectangleSurface::initialize(const Part& cuboid, int faceNumber, bool skipLine, bool skipEdgeEnds, bool odd) {
  Pt3D a, b, c, d;
  GeometryUtils::cuboidFaceCorners(cuboid, faceNumber, a, b, c, d);
  initialize(a, b, c, d, skipLine, skipEdgeEnds, odd);
}

void RectangleSurface::initialize(const Pt3D& centre, const Orient& o, double halfA, double halfB, bool skipLine,
                                  bool skipEdgeEnds, bool odd) {
  Pt3D a, b, c, d;
  GeometryUtils::rectangleCorners(centre, o, halfA, halfB, a, b, c, d);
  initialize(a, b, c, d, skipLine, skipEdgeEnds, odd);
}

bool RectangleSurface::tryGetNext(Pt3D& point) {
  // A loop and not a single test, because a line whose ends are skipped can be empty; the walk
  // then goes on to the next pair of edge points.
  while (!line.tryGetNext(point)) {
    Pt3D a, c;
    // Both edges advance in step, one point each per line, and the surface ends as soon as either
    // runs out.
    if (!edge1.tryGetNext(a) || !edge2.tryGetNext(c)) return false;
    line.initialize(a, c, skipLineEnds, skipLineEnds, forceOdd);
  }
  return true;
}

// --- CuboidApices ---

void CuboidApices::initialize(const Part& part) { initialize(part.scale, part.p, part.o); }

void CuboidApices::initialize(const Pt3D& s, const Pt3D& p, const Orient& orient) {
  scale = s;
  position = p;
  o = orient;
  corner = 0;
}

bool CuboidApices::tryGetNext(Pt3D& point) {
  if (corner >= 8) return false;
  // The bits of corner choose the signs, 4 for x, 2 for y and 1 for z: corner 5 (binary 101) is
  // (+x, -y, +z).
  Pt3D local((corner & 4) ? scale.x : -scale.x, (corner & 2) ? scale.y : -scale.y, (corner & 1) ? scale.z : -scale.z);
  point = o.transform(local) + position;
  corner++;
  return true;
}

// --- CuboidSurface ---

void CuboidSurface::initialize(const Part& p) {
  part = &p;
  apices.setDensity(density);
  face.setDensity(density);
  apices.initialize(p);
  faceCounter = 0;
  // This points into the object itself, which is why the class can't be copied: a copy would go on
  // reading the source's sampler.
  current = &apices;
}

bool CuboidSurface::tryGetNext(Pt3D& point) {
  if (!current) return false;
  while (!current->tryGetNext(point)) {
    if (faceCounter > 5) return false;
    // Skipping line ends drops the points on edges A-B and C-D, while keeping the edge ends keeps
    // the inner points of A-C and B-D. The corners have already come from apices. Each face thus
    // gives two of its four edges, so giving each of the 12 edges once depends on the corner order
    // of cuboidFaceCorners.
    face.initialize(*part, faceCounter, true, false, false);
    faceCounter++;
    current = &face;
  }
  return true;
}

// --- Ellipse ---

void Ellipse::initialize(const Pt3D& c, const Orient& orient, double semiY, double semiZ) {
  centre = c;
  o = orient;
  a = semiY;
  b = semiZ;
  // Marked done before the check, so a sampler that is reused with bad values yields nothing
  // instead of resuming its old walk.
  half = 2;
  // Written as a negated test so that NaN is refused too.
  if (!(a > 0 && b > 0 && density > 0 && std::isfinite(density))) {
    logPrintf("MeshBuilder::Ellipse", "initialize", LOG_ERROR,
              "Semi-axes %g, %g and density %g must be positive", a, b, density);
    return;
  }
  // Walk both halves with the nominal step to measure the quarter arc, then
  // shorten the step so that a whole number of steps fits it.
  step = 1 / density;
  Pt3D ends[2];  // last point of each half at or below its split, as (0, y, z)
  int steps = 0;
  for (int h = 0; h < 2; h++) {
    startHalf(h);
    double lastU = u, lastV = v;
    for (;;) {
      double nextU = u, nextV = v;
      GeometryUtils::stepAlongEllipse(nextU, nextV, step, semiA, semiB);
      // splitU is less than semiA, so the walk stops here before a v that became NaN could be
      // kept.
      if (nextU > splitU) break;
      u = lastU = nextU;
      v = lastV = nextV;
      steps++;
    }
    // The halves swap the roles of u and v; storing both ends as (0, y, z) makes their distance
    // meaningful.
    ends[h] = h == 0 ? Pt3D(0, lastV, lastU) : Pt3D(0, lastU, lastV);
  }
  // The quarter arc is estimated as the whole steps of both halves plus the chord that bridges the
  // split.
  double length = steps * step + ends[0].distanceTo(ends[1]);
  int k = (int)std::ceil(density * length);
  if (k < 1) k = 1;
  // With density 10 and length 1.57, k is 16 and the step shrinks from 0.1 to about 0.098.
  step = length / k;
  // The measuring walk has moved u and v, so the real walk starts over.
  startHalf(0);
  gap = 0;
  quadrant = 0;
}

void Ellipse::initialize(const Part& cylinder, int base) {
  Pt3D offset = cylinder.o.transform(Pt3D(base == 0 ? -cylinder.scale.x : cylinder.scale.x, 0, 0));
  initialize(cylinder.p + offset, cylinder.o, cylinder.scale.y, cylinder.scale.z);
}

// Half 0 walks z up from the end of the y axis, half 1 walks y up from the end of the z axis, and
// they meet at the split. Stopping there keeps the curve no steeper than 45 degrees against u,
// away from the end where v changes fast.
void Ellipse::startHalf(int h) {
  half = h;
  semiA = h == 0 ? b : a;
  semiB = h == 0 ? a : b;
  u = 0;
  v = semiB;
  // With semiA 3 and semiB 4 the split is u = 9/5 = 1.8 and v = 16/5 = 3.2, which lies on the
  // ellipse: 0.36 + 0.64 = 1.
  splitU = splitCoordinate(semiA, semiB);
  splitV = splitCoordinate(semiB, semiA);
}

bool Ellipse::tryGetNext(Pt3D& point) {
  if (half >= 2) return false;
  double su = (quadrant & 2) ? u : -u;
  double sv = (quadrant & 1) ? v : -v;
  Pt3D local = half == 0 ? Pt3D(0, sv, su) : Pt3D(0, su, sv);
  point = o.transform(local) + centre;
  // The next position is computed right after the fourth mirror image, so half may already be 2
  // when this call still returns true.
  if (++quadrant > 3) {
    quadrant = 0;
    advance();
  }
  return true;
}

void Ellipse::advance() {
  double lastU = u, lastV = v;
  GeometryUtils::stepAlongEllipse(u, v, step, semiA, semiB);
  if (u <= splitU) return;
  // Adds up what each half leaves before the split. It must run before startHalf, which replaces
  // splitU and splitV. With step 0.1, remainders of 0.08 and 0.09 make 0.17, above 0.15, and the
  // split point is added; 0.04 and 0.06 don't add it.
  gap += std::hypot(splitU - lastU, splitV - lastV);
  if (half == 0) {
    startHalf(1);
  } else if (gap > 1.5 * step) {
    // A gap this wide around the split gets the split point itself.
    u = splitU;
    // The next advance steps past the split with a gap of 0, and so ends the walk.
    v = splitV;
    gap = 0;
  } else {
    half = 2;
  }
}

// --- EllipseSurface ---

void EllipseSurface::initialize(const Pt3D& c, const Orient& orient, double a, double b) {
  centre = c;
  o = orient;
  a2 = a * a;
  b2 = b * b;
  grid.setDensity(density);
  // The grid is laid out in local coordinates, because the ellipse test needs y and z before
  // rotation. Its lines run along y, and the odd counts put samples on y = 0 and z = 0.
  grid.initialize(Pt3D(0, a, b), Pt3D(0, a, -b), Pt3D(0, -a, b), Pt3D(0, -a, -b), false, false, true);
}

void EllipseSurface::initialize(const Part& cylinder, int base) {
  Pt3D offset = cylinder.o.transform(Pt3D(base == 0 ? -cylinder.scale.x : cylinder.scale.x, 0, 0));
  initialize(cylinder.p + offset, cylinder.o, cylinder.scale.y, cylinder.scale.z);
}

bool EllipseSurface::tryGetNext(Pt3D& point) {
  Pt3D local;
  while (grid.tryGetNext(local)) {
    // y^2/a^2 + z^2/b^2 <= 1 without dividing, so a flat disc is no fault.
    if (local.y * local.y * b2 + local.z * local.z * a2 <= a2 * b2) {
      point = o.transform(local) + centre;
      return true;
    }
  }
  return false;
}

// --- CylinderEdges ---

void CylinderEdges::initialize(const Part& part) { initialize(part.scale, part.p, part.o); }

void CylinderEdges::initialize(const Pt3D& scale, const Pt3D& position, const Orient& o) {
  initialize(position, o, scale.x, scale.y, scale.z);
}

void CylinderEdges::initialize(const Pt3D& centre, const Orient& o, double halfLength, double a, double b) {
  // Only rotated, not moved, since it is an offset to be added to world points.
  halfAxis = o.transform(Pt3D(halfLength, 0, 0));
  ellipse.setDensity(density);
  ellipse.initialize(centre, o, a, b);
  rim = 2;
}

bool CylinderEdges::tryGetNext(Pt3D& out) {
  if (rim >= 2) {
    // The member point keeps the middle ellipse's point over two calls, one for each rim.
    if (!ellipse.tryGetNext(point)) return false;
    rim = 0;
  }
  out = rim == 0 ? point - halfAxis : point + halfAxis;
  rim++;
  return true;
}

// --- CylinderWallSurface ---

void CylinderWallSurface::initialize(const Part& part) { initialize(part.scale, part.p, part.o); }

void CylinderWallSurface::initialize(const Pt3D& scale, const Pt3D& position, const Orient& o) {
  initialize(position, o, scale.x, scale.y, scale.z);
}

void CylinderWallSurface::initialize(const Pt3D& centre, const Orient& o, double halfLength, double a, double b) {
  halfAxis = o.transform(Pt3D(halfLength, 0, 0));
  ellipse.setDensity(density);
  segment.setDensity(density);
  ellipse.initialize(centre, o, a, b);
  segment.initialize(centre, centre, true, true, false);  // empty until the first ellipse point
}

bool CylinderWallSurface::tryGetNext(Pt3D& point) {
  while (!segment.tryGetNext(point)) {
    Pt3D e;
    if (!ellipse.tryGetNext(e)) return false;
    // Both ends are kept, so the wall includes the rims. The ellipse gives its axis ends twice,
    // and the lines through them repeat as well.
    segment.initialize(e + halfAxis, e - halfAxis, false, false, false);
  }
  return true;
}

// --- CylinderSurface ---

void CylinderSurface::initialize(const Part& p) {
  part = &p;
  wall.setDensity(density);
  disc.setDensity(density);
  wall.initialize(p);
  base = 0;
  current = &wall;
}

bool CylinderSurface::tryGetNext(Pt3D& point) {
  if (!current) return false;
  while (!current->tryGetNext(point)) {
    // base is the next disc to start; once it reaches 2, both have been walked.
    if (base > 1) return false;
    disc.initialize(*part, base);
    base++;
    current = &disc;
  }
  return true;
}

// --- EllipsoidSurface ---

void EllipsoidSurface::initialize(const Part& p) {
  part = &p;
  // Stays at done if the check below fails, so tryGetNext never uses an unset step.
  phase = 3;
  const Pt3D& s = p.scale;
  if (!(s.x > 0 && s.y > 0 && s.z > 0 && density > 0 && std::isfinite(density))) {
    logPrintf("MeshBuilder::EllipsoidSurface", "initialize", LOG_ERROR,
              "Scale (%g, %g, %g) and density %g must be positive", s.x, s.y, s.z, density);
    return;
  }
  step = 1 / density;
  startPhase(0);
}

// Each phase turns the axes cyclically so that the same code can walk the caps around the x, y and
// z poles in turn. The walk starts at the pole, where the ring lies in the plane y = 0.
void EllipsoidSurface::startPhase(int k) {
  phase = k;
  // Phase 3 has no row in the table below and only marks the end.
  if (k >= 3) return;
  const Pt3D& s = part->scale;
  const double axes[3][3] = {{s.x, s.y, s.z}, {s.y, s.z, s.x}, {s.z, s.x, s.y}};
  semiX = axes[k][0];
  semiY = axes[k][1];
  semiZ = axes[k][2];
  meridianX = semiX;
  meridianY = 0;
  ringX = semiX;
  ringZ = semiZ;
  current = Pt3D(semiX, 0, 0);
  limitY = splitCoordinate(semiY, semiX);
  limitZ = splitCoordinate(ringZ, ringX);
  sign = 0;
}

bool EllipsoidSurface::tryGetNext(Pt3D& point) {
  if (phase >= 3) return false;
  Pt3D q((sign & 4) ? current.x : -current.x, (sign & 2) ? current.y : -current.y,
         (sign & 1) ? current.z : -current.z);
  // Undoes the cyclic turn: in phase 1 the walk's x, y, z are the Part's y, z, x, so the Part's x
  // is q.z.
  Pt3D local = phase == 0 ? q : (phase == 1 ? Pt3D(q.z, q.x, q.y) : Pt3D(q.y, q.z, q.x));
  point = part->o.transform(local) + part->p;
  // Skip the sign variants that repeat a zero coordinate.
  sign++;
  // The z test must come before the y test, because its skip can carry into the y bit. At a pole,
  // sign goes 0, 1, 2, 4 and then 5, 6, 8, which leaves two points instead of eight.
  if ((sign & 1) && current.z == 0) sign++;
  if ((sign & 2) && current.y == 0) sign += 2;
  if (sign >= 8) {
    sign = 0;
    advance();
  }
  return true;
}

// Moves along the ring of constant y first; when that leaves the cap, moves one step up the
// meridian and starts a new ring there.
void EllipsoidSurface::advance() {
  GeometryUtils::stepAlongEllipse(current.z, current.x, step, ringZ, ringX);
  double rest = 1 - current.z * current.z / (semiZ * semiZ);
  // The cap ends where the slope reaches -1 along z or along y. The y limit shrinks with z, just
  // as the cross-section of the ellipsoid does. The z test comes first and fails for a z beyond
  // semiZ, so the root of a negative rest is not taken.
  if (current.z <= limitZ && current.y <= limitY * std::sqrt(rest)) return;
  GeometryUtils::stepAlongEllipse(meridianY, meridianX, step, semiY, semiX);
  if (meridianY > limitY) {
    startPhase(phase + 1);
    return;
  }
  ringX = meridianX;
  // The ring narrows as y grows: at y = 3 with semiY = 5 the factor is 0.8. The limit test above
  // keeps y below semiY, so the root stays real.
  ringZ = semiZ * std::sqrt(1 - meridianY * meridianY / (semiY * semiY));
  current = Pt3D(ringX, meridianY, 0);
  limitZ = splitCoordinate(ringZ, ringX);
}

// --- PartSurface and PartApices ---

namespace {

// Starts the sampler matching the Part's shape and answers it; null (and a warning) for other shapes.
template <class ForEllipsoid, class ForCuboid, class ForCylinder>
Iterator* startByShape(const Part& part, double density, ForEllipsoid& ellipsoid, ForCuboid& cuboid,
                       ForCylinder& cylinder, const char* object) {
  // The samplers' initialize isn't part of Iterator, so a generic lambda calls it on the concrete
  // type; the answer is then used through the base class.
  auto start = [&part, density](auto& sampler) -> Iterator* {
    sampler.setDensity(density);
    sampler.initialize(part);
    return &sampler;
  };
  switch (part.shape) {
    case Part::SHAPE_ELLIPSOID: return start(ellipsoid);
    case Part::SHAPE_CUBOID: return start(cuboid);
    case Part::SHAPE_CYLINDER: return start(cylinder);
    default:
      logPrintf(object, "initialize", LOG_WARN, "Part shape=%d not supported, skipping...", part.shape);
      return nullptr;
  }
}

}  // namespace

void PartSurface::initialize(const Part& part) {
  // A null answer makes tryGetNext return false, so a walk over a Model simply passes on to its
  // next Part.
  current = startByShape(part, density, ellipsoid, cuboid, cylinder, "MeshBuilder::PartSurface");
}

bool PartSurface::tryGetNext(Pt3D& point) { return current && current->tryGetNext(point); }

void PartApices::initialize(const Part& part) {
  current = startByShape(part, density, ellipsoid, cuboid, cylinder, "MeshBuilder::PartApices");
}

bool PartApices::tryGetNext(Pt3D& point) { return current && current->tryGetNext(point); }

// --- ModelSurface and ModelApices ---

template <class PartSampler>
void ModelPoints<PartSampler>::initialize(const Model& m) {
  model = &m;
  partIndex = 0;
  inner.setDensity(density);
  // Without Parts, inner isn't started and tryGetNext ends at its first index test.
  if (m.getPartCount() > 0) inner.initialize(*m.getPart(0));
}

template <class PartSampler>
bool ModelPoints<PartSampler>::tryGetNext(Pt3D& point) {
  if (!model) return false;
  while (partIndex < model->getPartCount()) {
    while (inner.tryGetNext(point))
      if (!GeometryUtils::isPointCoveredByOtherParts(point, *model, partIndex)) return true;
    // inner must always belong to Part partIndex, because the cover test leaves out the Part of
    // that index.
    if (++partIndex < model->getPartCount()) inner.initialize(*model->getPart(partIndex));
  }
  return false;
}

// The template's bodies are visible only here and the header declares these two instances extern,
// so a further PartSampler needs its own line here.
template class ModelPoints<PartSurface>;
template class ModelPoints<PartApices>;

// --- BoundingBoxVolume ---

void BoundingBoxVolume::initialize(const Pt3D& min, const Pt3D& max) {
  Pt3D d = max - min;
  dx = Pt3D(d.x, 0, 0);
  dy = Pt3D(0, d.y, 0);
  dz = Pt3D(0, 0, d.z);
  x.setDensity(density);
  y.setDensity(density);
  z.setDensity(density);
  x.initialize(min, min + dx);
  Pt3D first;
  // Takes the first x so that y can start from it. A Segment with no skipped ends has at least one
  // point, so first is always set.
  x.tryGetNext(first);
  y.initialize(first, first + dy);
  z.initialize(first, first, true, true);  // empty
}

void BoundingBoxVolume::initialize(const Model& model) {
  Pt3D min, max;
  GeometryUtils::modelBoundingBox(model, min, max);
  // A Model without Parts has a box of zero size, which yields the single point (0, 0, 0).
  initialize(min, max);
}

bool BoundingBoxVolume::tryGetNext(Pt3D& point) {
  while (!z.tryGetNext(point)) {
    Pt3D q;
    // Works like nested counters: a used-up z column takes the next y, and a used-up y row takes
    // the next x and starts y again. A unit cube at density 2 has 3 points per axis, 27 in all.
    while (!y.tryGetNext(q)) {
      Pt3D r;
      if (!x.tryGetNext(r)) return false;
      y.initialize(r, r + dy);
    }
    z.initialize(q, q + dz);
  }
  return true;
}

}  // namespace MeshBuilder
