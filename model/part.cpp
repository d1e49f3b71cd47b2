// model/part.cpp - Part, one rigid body piece of a Model.
#include "model/part.h"

// Builds, copies and places one body piece. setRot starts from the angles and setOrient from the
// orientation, each deriving the other value, so a direct write to rot leaves o as it was.
Part::Part(int shape) : ModelElement(getDefaultStyle()), o(Orient::identity), shape(shape) {}

// A field added to Part is copied only once it is listed here; the copy constructor relies on this
// operator too.
Part& Part::operator=(const Part& other) {
  if (this == &other) return *this;
  p = other.p;
  o = other.o;
  rot = other.rot;
  shape = other.shape;
  mass = other.mass;
  size = other.size;
  density = other.density;
  friction = other.friction;
  ingest = other.ingest;
  assim = other.assim;
  hollow = other.hollow;
  scale = other.scale;
  vcolor = other.vcolor;
  refno = other.refno;
  copyCommonFrom(other);
  return *this;
}

void Part::setRot(const Pt3D& angles) {
  rot = angles;
  o = Orient(angles);
}

void Part::setOrient(const Orient& orientation) {
  o = orientation;
  o.getAngles(rot);
}

void Part::setPositionAndRotationFromAxis(const Pt3D& a, const Pt3D& b) {
  Pt3D x = b - a;
  Pt3D dir(x.y, x.z, x.x);
  // The midpoint: a = (0,0,0) and b = (2,0,0) give p = (1,0,0).
  p = a + x * 0.5;
  Pt3D::getAngles(rot, x, dir);
}

const char* Part::getShapeName(int shape) {
  switch (shape) {
    case SHAPE_BALL_AND_STICK: return "ball[-and-stick]";
    case SHAPE_ELLIPSOID: return "ellipsoid";
    case SHAPE_CUBOID: return "cuboid";
    case SHAPE_CYLINDER: return "cylinder";
    default: return "unknown shape";
  }
}
