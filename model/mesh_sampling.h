// model/mesh_sampling.h - MeshBuilder, samplers that walk points on segments, surfaces and volumes.
//
// Every sampler is a small state machine: initialize it, then call tryGetNext
// until it answers false. Spacing comes from the density, the number of
// samples per unit of length in one dimension; a segment of length l gets
// ceil(l * density) + 1 points. A sampler constructed but not initialised
// yields nothing.
//
// Sampling allocates nothing: composite samplers hold their parts by value
// and re-initialise them, each initialize handing down the owner's density.
// Samplers that take a Part or a Model keep a pointer to it (the cuboid,
// cylinder, ellipsoid, part and model surfaces and apices); it must stay
// unchanged while they are used. The others copy what they need.
//
// Shapes follow GeometryUtils: scale gives the semi-axes in the Part's axes,
// a cylinder lies along local x. Points come in world coordinates.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "foundation/containers/slist.h"

class Model;
class Part;

namespace MeshBuilder {

// Receives the points of Iterator::forEachPoint.
class PointCallback {
 public:
  virtual ~PointCallback() = default;
  virtual void handle(const Pt3D& point) = 0;
};

class Iterator {
 public:
  explicit Iterator(double density) : density(density) {}
  virtual ~Iterator() = default;

  // The next point, or false when the sequence is exhausted.
  virtual bool tryGetNext(Pt3D& point) = 0;
  void forEachPoint(PointCallback& callback);
  // Appends every remaining point.
  void collectPoints(SListTempl<Pt3D>& points);

  double getDensity() const { return density; }
  // Changes this object only; a composite passes it on at its next initialize.
  void setDensity(double d) { density = d; }

 protected:
  double density;
};

// Position i of n along a segment: i / (n - 1), 0 when n == 1.
double segmentFraction(int i, int n);
// segmentFraction - 0.5 (-0.5 when n == 1), and that times length.
double centredFraction(int i, int n);
double centredOffset(int i, int n, double length);
double interpolate(double a, double b, double t);

// ceil(|end - start| * density) + 1 evenly spaced points, start and end included.
class Segment final : public Iterator {
 public:
  explicit Segment(double density) : Iterator(density) {}
  // forceOdd adds a point when the count is even, so one lies at the middle.
  void initialize(const Pt3D& start, const Pt3D& end, bool skipFirst = false, bool skipLast = false,
                  bool forceOdd = false);
  bool tryGetNext(Pt3D& point) override;
  int getPointCount() const { return count; }

 private:
  Pt3D start, end;
  int index = 0, endIndex = 0, count = 0;
};

// A grid over the parallelogram A, B, C, D: lines from edge A-B to edge C-D,
// ordered along A-B. Edges use (skipEdgeEnds, skipEdgeEnds, forceOdd), lines
// (skipLineEnds, skipLineEnds, forceOdd).
class RectangleSurface final : public Iterator {
 public:
  explicit RectangleSurface(double density) : Iterator(density), edge1(density), edge2(density), line(density) {}
  void initialize(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& d, bool skipLineEnds,
                  bool skipEdgeEnds, bool forceOdd);
  // Face 0..5 of a cuboid Part (GeometryUtils::cuboidFaceCorners).
  void initialize(const Part& cuboid, int face, bool skipLineEnds, bool skipEdgeEnds, bool forceOdd);
  // The rectangle of half-sizes halfA, halfB in the local y-z plane.
  void initialize(const Pt3D& centre, const Orient& o, double halfA, double halfB, bool skipLineEnds,
                  bool skipEdgeEnds, bool forceOdd);
  bool tryGetNext(Pt3D& point) override;

 private:
  Segment edge1, edge2, line;
  bool skipLineEnds = false, forceOdd = false;
};

// The 8 corners, x slowest: (-,-,-), (-,-,+), (-,+,-) ... (+,+,+).
class CuboidApices final : public Iterator {
 public:
  explicit CuboidApices(double density) : Iterator(density) {}
  void initialize(const Part& part);
  void initialize(const Pt3D& scale, const Pt3D& position, const Orient& o);
  bool tryGetNext(Pt3D& point) override;

 private:
  Pt3D scale, position;
  Orient o;
  int corner = 8;  // 8: done
};

// The corners, then each face without the points other faces give: no point twice.
class CuboidSurface final : public Iterator {
 public:
  explicit CuboidSurface(double density) : Iterator(density), apices(density), face(density) {}
  CuboidSurface(const CuboidSurface&) = delete;
  CuboidSurface& operator=(const CuboidSurface&) = delete;
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  CuboidApices apices;
  RectangleSurface face;
  const Part* part = nullptr;
  int faceCounter = 6;  // 6: done
  Iterator* current = nullptr;
};

// Points along the ellipse y^2/a^2 + z^2/b^2 = 1 of the local y-z plane at
// about equal arc steps (close to 1/density, adjusted to fit the quarter
// arc). Each computed position gives its four mirror images; the four axis
// ends come twice.
class Ellipse final : public Iterator {
 public:
  explicit Ellipse(double density) : Iterator(density) {}
  // a and b must be positive and so must the density; otherwise an error is
  // logged and the ellipse yields nothing.
  void initialize(const Pt3D& centre, const Orient& o, double a, double b);
  // Base 0 (at local x = -sx) or 1 (+sx) of a cylinder Part.
  void initialize(const Part& cylinder, int base);
  bool tryGetNext(Pt3D& point) override;

 private:
  void startHalf(int h);
  void advance();

  Pt3D centre;
  Orient o;
  double a = 0, b = 0, step = 0;
  int half = 2;  // 0: stepping z from (a, 0), 1: stepping y from (0, b), 2: done
  double u = 0, v = 0;
  double splitU = 0, splitV = 0;  // the point of slope -1, in the half's (u, v)
  double gap = 0;
  double semiA = 0, semiB = 0;  // along u, along v
  int quadrant = 0;
};

// The closed elliptic disc, from a grid whose both directions have an odd
// count (so the two axes are sampled).
class EllipseSurface final : public Iterator {
 public:
  explicit EllipseSurface(double density) : Iterator(density), grid(density) {}
  void initialize(const Pt3D& centre, const Orient& o, double a, double b);
  void initialize(const Part& cylinder, int base);
  bool tryGetNext(Pt3D& point) override;

 private:
  RectangleSurface grid;
  Pt3D centre;
  Orient o;
  double a2 = 0, b2 = 0;
};

// Both rims: for each point e of the middle ellipse, e - h and then e + h
// (h the half-axis vector).
class CylinderEdges final : public Iterator {
 public:
  explicit CylinderEdges(double density) : Iterator(density), ellipse(density) {}
  void initialize(const Part& part);
  void initialize(const Pt3D& scale, const Pt3D& position, const Orient& o);
  void initialize(const Pt3D& centre, const Orient& o, double halfLength, double a, double b);
  bool tryGetNext(Pt3D& point) override;

 private:
  Ellipse ellipse;
  Pt3D point, halfAxis;
  int rim = 2;  // 2: take a new ellipse point
};

// The wall: for each point e of the middle ellipse, a segment from e + h to e - h.
class CylinderWallSurface final : public Iterator {
 public:
  explicit CylinderWallSurface(double density) : Iterator(density), ellipse(density), segment(density) {}
  void initialize(const Part& part);
  void initialize(const Pt3D& scale, const Pt3D& position, const Orient& o);
  void initialize(const Pt3D& centre, const Orient& o, double halfLength, double a, double b);
  bool tryGetNext(Pt3D& point) override;

 private:
  Ellipse ellipse;
  Pt3D halfAxis;
  Segment segment;
};

// The wall, then the disc at -sx, then the disc at +sx (rim points may repeat).
class CylinderSurface final : public Iterator {
 public:
  explicit CylinderSurface(double density) : Iterator(density), wall(density), disc(density) {}
  CylinderSurface(const CylinderSurface&) = delete;
  CylinderSurface& operator=(const CylinderSurface&) = delete;
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  CylinderWallSurface wall;
  EllipseSurface disc;
  const Part* part = nullptr;
  int base = 2;  // 2: done
  Iterator* current = nullptr;
};

// Three caps, one around each pair of poles, walked in rings of arc step
// 1/density; each computed position gives its mirror images (a position with
// zero coordinates fewer). Scale components must be positive and so must the
// density; otherwise an error is logged and no point comes.
class EllipsoidSurface final : public Iterator {
 public:
  explicit EllipsoidSurface(double density) : Iterator(density) {}
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  void startPhase(int k);
  void advance();

  const Part* part = nullptr;
  double step = 0;
  int phase = 3;                   // 3: done
  double semiX = 0, semiY = 0, semiZ = 0;  // of the phase
  double meridianX = 0, meridianY = 0;
  double ringX = 0, ringZ = 0;     // semi-axes of the current ring
  double limitY = 0, limitZ = 0;
  Pt3D current;
  int sign = 0;
};

// The surface of a solid Part by its shape; other shapes log a warning and give nothing.
class PartSurface final : public Iterator {
 public:
  explicit PartSurface(double density) : Iterator(density), cuboid(density), cylinder(density), ellipsoid(density) {}
  PartSurface(const PartSurface&) = delete;
  PartSurface& operator=(const PartSurface&) = delete;
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  CuboidSurface cuboid;
  CylinderSurface cylinder;
  EllipsoidSurface ellipsoid;
  Iterator* current = nullptr;
};

// Characteristic points by shape: the surface of an ellipsoid, the corners of
// a cuboid, both rims of a cylinder; other shapes log a warning and give nothing.
class PartApices final : public Iterator {
 public:
  explicit PartApices(double density) : Iterator(density), cuboid(density), cylinder(density), ellipsoid(density) {}
  PartApices(const PartApices&) = delete;
  PartApices& operator=(const PartApices&) = delete;
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  CuboidApices cuboid;
  CylinderEdges cylinder;
  EllipsoidSurface ellipsoid;
  Iterator* current = nullptr;
};

// The points of PartSampler over every Part of a Model, without those covered
// by another Part (GeometryUtils::isPointCoveredByOtherParts): the outside of
// the union, with a shared surface kept once.
template <class PartSampler>
class ModelPoints final : public Iterator {
 public:
  explicit ModelPoints(double density) : Iterator(density), inner(density) {}
  void initialize(const Model& model);
  bool tryGetNext(Pt3D& point) override;

 private:
  PartSampler inner;
  const Model* model = nullptr;
  int partIndex = 0;
};

using ModelSurface = ModelPoints<PartSurface>;
using ModelApices = ModelPoints<PartApices>;
extern template class ModelPoints<PartSurface>;
extern template class ModelPoints<PartApices>;

// A regular grid filling a box, faces included: x slowest, z fastest.
class BoundingBoxVolume final : public Iterator {
 public:
  explicit BoundingBoxVolume(double density) : Iterator(density), x(density), y(density), z(density) {}
  void initialize(const Pt3D& min, const Pt3D& max);
  // The Model's GeometryUtils::modelBoundingBox.
  void initialize(const Model& model);
  bool tryGetNext(Pt3D& point) override;

 private:
  Segment x, y, z;
  Pt3D dx, dy, dz;
};

}  // namespace MeshBuilder
