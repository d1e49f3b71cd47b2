// model/mesh_sampling/iterator.cpp - MeshBuilder::Iterator, the base of the samplers that walk points on segments, surfaces and volumes.
#include "model/mesh_sampling/iterator.h"

namespace MeshBuilder {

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

}  // namespace MeshBuilder
