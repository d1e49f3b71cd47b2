// model/geometry_utils.h - GeometryUtils, geometry of solid Parts, Models and point lists.
//
// A solid Part (shape 1 ellipsoid, 2 cuboid, 3 cylinder) is described in its
// own axes (orientation o, centre p) by its scale (sx, sy, sz), the semi-axes
// of the shape: an ellipsoid with semi-axes sx, sy, sz; a cuboid spanning
// +-sx, +-sy, +-sz; a cylinder along local x from -sx to +sx with an elliptic
// cross-section of semi-axes sy and sz. Ball-and-stick Parts (shape 0) have
// no solid extent here.
//
// Every function is stateless. The random functions use the C library's rand,
// not the shared generator, so they never disturb a seeded run.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "foundation/containers/slist.h"

class Model;
class Part;

class GeometryUtils {
 public:
  // --- Inside tests (an unsupported shape logs an error and answers false) ---
  // Closed bounds: a point on the surface is inside.
  static bool isPointInsidePart(const Pt3D& point, const Part& part);
  // Open bounds: a point on the surface is outside.
  static bool isPointStrictlyInsidePart(const Pt3D& point, const Part& part);
  // The closed test over the Parts in index order.
  static bool isPointInsideAnyPart(const Pt3D& point, const Model& model);
  // Inside some Part other than Part excluded: Parts below it use the closed
  // test, Parts above it the open one, so a surface shared by two Parts
  // stays with the lower-indexed one.
  static bool isPointCoveredByOtherParts(const Pt3D& point, const Model& model, int excluded);

  // --- Sizes ---
  // Volume from the scale; -1 (and an error) for a shape that is not solid.
  static double calculateSolidVolume(const Part& part);
  static double calculateSolidVolume(int shape, const Pt3D& scale);
  // Within the scale and volume ranges of the minimal and maximal Part; with
  // circularSection also a ball for an ellipsoid and sy == sz for a cylinder.
  static bool isSolidPartScaleValid(int shape, const Pt3D& scale, bool circularSection);
  // Approximations (Knud Thomsen's formula, Ramanujan's first one).
  static double ellipsoidArea(double a, double b, double c);
  static double ellipsoidArea(const Pt3D& semiAxes) { return ellipsoidArea(semiAxes.x, semiAxes.y, semiAxes.z); }
  static double ellipsePerimeter(double a, double b);

  // --- Bounding boxes ---
  // The box of the Part's cuboid (+-sx, +-sy, +-sz) whatever its shape.
  static void partBoundingBox(const Part& part, Pt3D& min, Pt3D& max);
  // Union of the Parts' boxes; (0,0,0) twice for a Model without Parts.
  static void modelBoundingBox(const Model& model, Pt3D& min, Pt3D& max);

  // --- Point lists ---
  // The first pair (i < j) of greatest distance; 0 with i = j = 0 for fewer than two points.
  static double findFarthestPair(const SListTempl<Pt3D>& points, int& i, int& j);
  // Every point p becomes p - normal * (p . normal).
  static void projectOntoPlane(SListTempl<Pt3D>& points, const Pt3D& normal);
  // Full extents along the longest chord, then the longest chord across it,
  // then what is left (not a principal component analysis). The list is left
  // projected onto the plane across the first two axes.
  static void sizesAndAxesOfPoints(SListTempl<Pt3D>& points, Pt3D& sizes, Orient& axes);
  // (to - from) normalised; (1,0,0) when the points coincide.
  static Pt3D getUnitVector(const Pt3D& from, const Pt3D& to);
  static double dotProduct(const Pt3D& a, const Pt3D& b) { return a * b; }

  // --- Corners for the samplers (world coordinates) ---
  // Face 0..5: axis face/2 (x, y, z), odd faces on the positive side. A-B and
  // C-D are opposite edges of the face.
  static void cuboidFaceCorners(const Part& part, int face, Pt3D& a, Pt3D& b, Pt3D& c, Pt3D& d);
  // Local (0, +-halfA, +-halfB) in the order (+,+), (+,-), (-,+), (-,-).
  static void rectangleCorners(const Pt3D& centre, const Orient& o, double halfA, double halfB, Pt3D& a, Pt3D& b,
                               Pt3D& c, Pt3D& d);
  // One step of about arc length step along the quarter ellipse
  // u^2/A^2 + v^2/B^2 = 1 (u, v >= 0), moving u away from 0; v becomes NaN past u = A.
  static void stepAlongEllipse(double& u, double& v, double step, double semiA, double semiB);

  // --- Marker Parts for looking at geometry ---
  // A small yellow ball at point, fixed to the Part added before it.
  static void addMarkerPart(const Pt3D& point, Model& model);
  // Red, green and blue sticks along the axes of o, fixed to the Model's first Part.
  static void addAxesParts(const Pt3D& lengths, const Orient& o, const Pt3D& position, Model& model);
  static void addOriginMarker(Model& model);
  // Moves every element of source into target and fixes their first Parts together.
  static void joinModels(Model& target, Model& source);

  // --- Random (C library rand) ---
  // start + width * (rand() mod 10000) / 10000.
  static double randomInRange(double start, double width);
  // Random position, scale and rotation.
  static void randomizePart(Part& part);
};
