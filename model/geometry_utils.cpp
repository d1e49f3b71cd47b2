// model/geometry_utils.cpp - GeometryUtils, geometry of solid Parts, Models and point lists.
#include "model/geometry_utils.h"

#include "foundation/log/log.h"
#include "model/model.h"
#include <cmath>
#include <cstdlib>

namespace {

// Answers geometric questions about solid parts, whose scale holds half-sizes along the part's own
// axes: containment, volume, area, bounding boxes and corners, as well as the main extents of a
// point list. Containment tests bring the point into the part's frame, while box and corner
// functions carry local points out to model coordinates. Further functions add coloured parts and
// fixed joints to a model, or fill a part with random values. An unsupported shape or face number
// is logged and answered with a fallback value.
constexpr double kPi = 3.141592653589793;

// l^2 / s^2, with a zero semi-axis containing only l == 0 (no division by zero).
double squaredRatio(double l, double s) {
  // The square is tested, not s itself, because the square of a tiny s such as 1e-200 is already
  // 0.
  double den = s * s;
  if (den > 0) return l * l / den;
  return l == 0 ? 0 : INFINITY;
}

// The three sums the inside tests compare with 1 (or with the half-sizes).
bool insideByShape(const Pt3D& point, const Part& part, bool closed, const char* method) {
  // Undoes the position, then the rotation; from here on the part is centred at the origin with
  // its axes along x, y and z.
  Pt3D l = part.o.revTransform(point - part.p);
  const Pt3D& s = part.scale;
  switch (part.shape) {
    case Part::SHAPE_ELLIPSOID: {
      double sum = squaredRatio(l.x, s.x) + squaredRatio(l.y, s.y) + squaredRatio(l.z, s.z);
      // The surface belongs to the part only when closed is set: with scale (2,1,1) the local
      // point (2,0,0) gives a sum of exactly 1.
      return closed ? sum <= 1 : sum < 1;
    }
    case Part::SHAPE_CUBOID:
      if (closed) return std::fabs(l.x) <= s.x && std::fabs(l.y) <= s.y && std::fabs(l.z) <= s.z;
      return std::fabs(l.x) < s.x && std::fabs(l.y) < s.y && std::fabs(l.z) < s.z;
    case Part::SHAPE_CYLINDER: {
      // The cylinder's axis is local x, with s.x as half its length; y and z span the elliptical
      // section.
      double sum = squaredRatio(l.y, s.y) + squaredRatio(l.z, s.z);
      if (closed) return std::fabs(l.x) <= s.x && sum <= 1;
      return std::fabs(l.x) < s.x && sum < 1;
    }
    default:
      logPrintf("GeometryUtils", method, LOG_ERROR, "Part shape=%d not supported", part.shape);
      return false;
  }
}

// A fixed Joint between a and b, added to m.
void addFixedJoint(Model& m, Part* a, Part* b) {
  Joint* j = m.addJoint(new Joint());
  j->shape = Joint::SHAPE_FIXED;
  j->attachToParts(a, b);
}

Part* addColouredPart(Model& m, int shape, const Pt3D& position, const Pt3D& scale, const Pt3D& colour) {
  Part* p = m.addPart(new Part(shape));
  p->p = position;
  p->scale = scale;
  p->vcolor = colour;
  return p;
}

}  // namespace

// --- Inside tests ---

bool GeometryUtils::isPointInsidePart(const Pt3D& point, const Part& part) {
  return insideByShape(point, part, true, "isPointInsidePart");
}

bool GeometryUtils::isPointStrictlyInsidePart(const Pt3D& point, const Part& part) {
  return insideByShape(point, part, false, "isPointStrictlyInsidePart");
}

bool GeometryUtils::isPointInsideAnyPart(const Pt3D& point, const Model& model) {
  for (int i = 0; i < model.getPartCount(); i++)
    if (isPointInsidePart(point, *model.getPart(i))) return true;
  return false;
}

bool GeometryUtils::isPointCoveredByOtherParts(const Pt3D& point, const Model& model, int excluded) {
  // Earlier parts count with their surface, later ones only with their interior, so a surface
  // point shared by two parts is covered for just one of them. If it lies on parts 0 and 1, it is
  // uncovered for excluded=0 and covered for excluded=1.
  for (int i = 0; i < excluded && i < model.getPartCount(); i++)
    if (isPointInsidePart(point, *model.getPart(i))) return true;
  for (int i = excluded + 1; i < model.getPartCount(); i++)
    if (isPointStrictlyInsidePart(point, *model.getPart(i))) return true;
  return false;
}

// --- Sizes ---

double GeometryUtils::calculateSolidVolume(const Part& part) { return calculateSolidVolume(part.shape, part.scale); }

double GeometryUtils::calculateSolidVolume(int shape, const Pt3D& s) {
  // The scale holds half-sizes: a cuboid of scale (1,1,1) has edges of 2 and a volume of 8.
  switch (shape) {
    case Part::SHAPE_ELLIPSOID: return 4.1887902047863905 * s.x * s.y * s.z;
    case Part::SHAPE_CUBOID: return 8.0 * s.x * s.y * s.z;
    case Part::SHAPE_CYLINDER: return 6.283185307179586 * s.x * s.y * s.z;
    default:
      logPrintf("GeometryUtils", "calculateSolidVolume", LOG_ERROR, "Unsupported part shape");
      return -1;
  }
}

bool GeometryUtils::isSolidPartScaleValid(int shape, const Pt3D& scale, bool circularSection) {
  const Part& lo = Model::getMinimalPart();
  const Part& hi = Model::getMaximalPart();
  double volume = calculateSolidVolume(shape, scale);
  // Volume has limits of its own, so a part can fail here although each size is in range. The -1
  // of an unsupported shape fails too, as long as the minimal volume is not negative.
  if (volume > hi.volume || volume < lo.volume) return false;
  if (scale.x < lo.scale.x || scale.y < lo.scale.y || scale.z < lo.scale.z) return false;
  if (scale.x > hi.scale.x || scale.y > hi.scale.y || scale.z > hi.scale.z) return false;
  if (!circularSection) return true;
  // Equality is exact, so sizes meant to be equal should be assigned from one value, not computed
  // separately.
  if (shape == Part::SHAPE_ELLIPSOID) return scale.maxComponent() == scale.minComponent();
  if (shape == Part::SHAPE_CYLINDER) return scale.y == scale.z;
  return true;
}

double GeometryUtils::ellipsoidArea(double a, double b, double c) {
  const double p = 1.6075;
  double ap = std::pow(a, p), bp = std::pow(b, p), cp = std::pow(c, p);
  // An approximation, exact for a sphere: with a = b = c = r the mean is r^(2p), and the outer
  // exponent 1/p turns it into r^2, giving 4*pi*r^2.
  return 12.566370614359172 * std::pow((ap * bp + bp * cp + ap * cp) / 3, 0.6220839813374806);
}

double GeometryUtils::ellipsePerimeter(double a, double b) {
  // Also approximate, but exact for a circle: with a = b = r the bracket is 6r - 4r = 2r.
  return kPi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

// --- Bounding boxes ---

void GeometryUtils::partBoundingBox(const Part& part, Pt3D& min, Pt3D& max) {
  min = max = part.p;
  const Pt3D& s = part.scale;
  // The bits of k choose the corner's signs: k=5 is (+x,-y,+z). Ellipsoids and cylinders are boxed
  // by their enclosing cuboid, so a rotated one may get a box larger than its surface needs.
  for (int k = 0; k < 8; k++) {
    Pt3D local((k & 4) ? s.x : -s.x, (k & 2) ? s.y : -s.y, (k & 1) ? s.z : -s.z);
    Pt3D corner = part.o.transform(local) + part.p;
    min.getMin(corner);
    max.getMax(corner);
  }
}

void GeometryUtils::modelBoundingBox(const Model& model, Pt3D& min, Pt3D& max) {
  // An empty model gives a box of zero size at the origin.
  min = max = Pt3D::zero;
  for (int i = 0; i < model.getPartCount(); i++) {
    Pt3D partMin, partMax;
    partBoundingBox(*model.getPart(i), partMin, partMax);
    // The first part replaces the zero start; merging with it would pull the origin into each box.
    if (i == 0) {
      min = partMin;
      max = partMax;
    } else {
      min.getMin(partMin);
      max.getMax(partMax);
    }
  }
}

// --- Point lists ---

double GeometryUtils::findFarthestPair(const SListTempl<Pt3D>& points, int& i, int& j) {
  // These indices remain when there are fewer than two points or all coincide, so callers must
  // check for an empty list before using them.
  i = j = 0;
  double best = 0;
  for (int a = 0; a < points.size(); a++)
    for (int b = a + 1; b < points.size(); b++) {
      double d = points[a].distanceTo(points[b]);
      if (d > best) {
        best = d;
        i = a;
        j = b;
      }
    }
  return best;
}

void GeometryUtils::projectOntoPlane(SListTempl<Pt3D>& points, const Pt3D& normal) {
  // The normal must have unit length. With normal (0,0,1), the point (1,2,3) loses (0,0,3) and
  // becomes (1,2,0).
  for (Pt3D& p : points) p -= normal * (p * normal);
}

Pt3D GeometryUtils::getUnitVector(const Pt3D& from, const Pt3D& to) {
  GeometryWarningsOff quiet;  // coinciding points are expected here
  Pt3D v = to - from;
  v.normalize();
  return v;
}

void GeometryUtils::sizesAndAxesOfPoints(SListTempl<Pt3D>& points, Pt3D& sizes, Orient& axes) {
  int i, j;
  // Each round takes the longest extent, then flattens the points along it, so the caller's list
  // is altered. Points (±3,0,0), (0,±2,0) and (0,0,±1) give sizes 6, 4 and 2.
  sizes.x = findFarthestPair(points, i, j);
  axes.x = points.size() > 0 ? getUnitVector(points[i], points[j]) : Pt3D(1, 0, 0);
  projectOntoPlane(points, axes.x);
  sizes.y = findFarthestPair(points, i, j);
  axes.y = points.size() > 0 ? getUnitVector(points[i], points[j]) : Pt3D(1, 0, 0);
  projectOntoPlane(points, axes.y);
  Pt3D min, max;
  for (int k = 0; k < points.size(); k++) {
    if (k == 0) {
      min = max = points[k];
    } else {
      min.getMin(points[k]);
      max.getMax(points[k]);
    }
  }
  // After two projections the points lie on one line, so the diagonal of their box is their extent
  // along it.
  sizes.z = min.distanceTo(max);
  axes.z.vectorProduct(axes.x, axes.y);
}

// --- Corners ---

void GeometryUtils::cuboidFaceCorners(const Part& part, int face, Pt3D& a, Pt3D& b, Pt3D& c, Pt3D& d) {
  if (face < 0 || face > 5) {
    logPrintf("GeometryUtils", "cuboidFaceCorners", LOG_ERROR, "Face %d outside 0..5", face);
    a = b = c = d = part.p;
    return;
  }
  // Signs of A, B, C, D on the positive face of each axis; the negative face negates them.
  static const double kSigns[3][4][3] = {
      {{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}},
      {{1, 1, 1}, {-1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},
      {{1, 1, 1}, {1, -1, 1}, {-1, 1, 1}, {-1, -1, 1}},
  };
  const Pt3D& s = part.scale;
  // face / 2 is the axis and an odd face its positive side. Face 2 is negative y: all three signs
  // flip, so its A is (-x,-y,-z).
  double side = (face % 2) ? 1 : -1;
  Pt3D* out[4] = {&a, &b, &c, &d};
  for (int k = 0; k < 4; k++) {
    const double* sign = kSigns[face / 2][k];
    Pt3D local(side * sign[0] * s.x, side * sign[1] * s.y, side * sign[2] * s.z);
    *out[k] = part.o.transform(local) + part.p;
  }
}

void GeometryUtils::rectangleCorners(const Pt3D& centre, const Orient& o, double halfA, double halfB, Pt3D& a,
                                     Pt3D& b, Pt3D& c, Pt3D& d) {
  // Lies in the local plane x = 0, with corners in the same order as those of a cuboid's positive
  // x face.
  a = o.transform(Pt3D(0, halfA, halfB)) + centre;
  b = o.transform(Pt3D(0, halfA, -halfB)) + centre;
  c = o.transform(Pt3D(0, -halfA, halfB)) + centre;
  d = o.transform(Pt3D(0, -halfA, -halfB)) + centre;
}

// Moves u so that the arc grows by about step, using the slope at the old point, then puts v back
// on the upper arc. On a unit circle at u=0.6 the divisor is 1.25, so a step of 0.1 leads to
// u=0.68.
void GeometryUtils::stepAlongEllipse(double& u, double& v, double step, double semiA, double semiB) {
  double a2 = semiA * semiA;
  double den = a2 * (a2 - u * u);
  // At or past the end of the arc the slope term has no value; step straight on
  // so that a caller walking towards a limit still gets there.
  u += den > 0 ? step / std::sqrt(1 + semiB * semiB * u * u / den) : step;
  double rest = 1 - squaredRatio(u, semiA);
  // Past the end v is NaN, and ordered comparisons with it are false, so loops should test u.
  v = rest < 0 ? NAN : semiB * std::sqrt(rest);
}

// --- Marker Parts ---

void GeometryUtils::addMarkerPart(const Pt3D& point, Model& model) {
  Part* p = addColouredPart(model, Part::SHAPE_ELLIPSOID, point, Pt3D(0.05), Pt3D(1, 1, 0));
  // The new part is already the last one, so count - 2 is its predecessor; successive markers form
  // a chain.
  if (model.getPartCount() > 1) addFixedJoint(model, model.getPart(model.getPartCount() - 2), p);
}

void GeometryUtils::addAxesParts(const Pt3D& lengths, const Orient& o, const Pt3D& position, Model& model) {
  // Taken before the bars are added, or in an empty model the first bar would be joined to itself.
  Part* first = model.getPartCount() > 0 ? model.getPart(0) : nullptr;
  // Lengths are half-sizes too: 0.5 draws a bar 1 long, centred on position.
  const Pt3D scales[3] = {Pt3D(lengths.x, 0.05, 0.05), Pt3D(0.05, lengths.y, 0.05), Pt3D(0.05, 0.05, lengths.z)};
  const Pt3D colours[3] = {Pt3D(1, 0, 0), Pt3D(0, 1, 0), Pt3D(0, 0, 1)};
  for (int k = 0; k < 3; k++) {
    Part* axis = addColouredPart(model, Part::SHAPE_CUBOID, position, scales[k], colours[k]);
    axis->setOrient(o);
    // Without a first Part the Joint would connect nothing and make the Model invalid.
    if (first) addFixedJoint(model, first, axis);
  }
}

void GeometryUtils::addOriginMarker(Model& model) {
  // Added first so that in an empty model it becomes part 0, to which the bars are joined.
  addColouredPart(model, Part::SHAPE_ELLIPSOID, Pt3D::zero, Pt3D(0.1), Pt3D(1, 0, 1));
  addAxesParts(Pt3D(0.5), Orient::identity, Pt3D::zero, model);
}

void GeometryUtils::joinModels(Model& target, Model& source) {
  // Both first parts must be looked up before the move, which takes the source's elements away.
  // One joint then links the two bodies; if either had no parts, there is nothing to link.
  Part* first = target.getPartCount() > 0 ? target.getPart(0) : nullptr;
  Part* sourceFirst = source.getPartCount() > 0 ? source.getPart(0) : nullptr;
  target.moveElementsFrom(source);
  if (first && sourceFirst) addFixedJoint(target, first, sourceFirst);
}

// --- Random ---

double GeometryUtils::randomInRange(double start, double width) { return start + width * (rand() % 10000) / 10000.0; }

void GeometryUtils::randomizePart(Part& part) {
  // One draw per statement: the order of arguments in a call is unspecified.
  auto randomPoint = [](double start, double width) {
    Pt3D r;
    r.x = randomInRange(start, width);
    r.y = randomInRange(start, width);
    r.z = randomInRange(start, width);
    return r;
  };
  // The upper ends are not reached: positions run from 1.5 to 2.4999. Keep the order position,
  // scale, rotation, since changing it gives other parts for the same rand() seed.
  part.p = randomPoint(1.5, 1);
  part.scale = randomPoint(0.1, 0.9);
  part.setRot(randomPoint(0, kPi));
}
