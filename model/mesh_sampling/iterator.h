// model/mesh_sampling/iterator.h - MeshBuilder::Iterator, the base of the samplers that walk points on segments, surfaces and volumes.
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

#include "foundation/containers/slist.h"
#include "foundation/math/pt3d.h"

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

}  // namespace MeshBuilder
