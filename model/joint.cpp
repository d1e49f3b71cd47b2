// model/joint.cpp - Joint, the connection of two Parts of a Model.
#include "model/joint.h"

#include "model/model.h"
#include "model/part.h"

// Every other member takes its default from the class, so a new Joint has no Parts linked and its
// delta reads as unset.
Joint::Joint() : ModelElement(getDefaultStyle()), o(Orient::identity) {}

Joint& Joint::operator=(const Joint& other) {
  // Without this test, assigning a Joint to itself would drop its own part links below.
  if (this == &other) return *this;
  d = other.d;
  rot = other.rot;
  shape = other.shape;
  hinge_pos = other.hinge_pos;
  hinge_rot = other.hinge_rot;
  hinge_limit_x[0] = other.hinge_limit_x[0];
  hinge_limit_x[1] = other.hinge_limit_x[1];
  hinge_limit_y[0] = other.hinge_limit_y[0];
  hinge_limit_y[1] = other.hinge_limit_y[1];
  refno = other.refno;
  stamina = other.stamina;
  stif = other.stif;
  rotstif = other.rotstif;
  usedelta = other.usedelta;
  vcolor = other.vcolor;
  copyCommonFrom(other);
  // The copy has to go through attachToParts before placePart2, which dereferences both links.
  part1 = part2 = nullptr;
  return *this;
}

void Joint::clearUnsetDelta() {
  // Each coordinate is tested alone, so a delta of (99999, 2, 99999) becomes (0, 2, 0).
  if (d.x == kUnsetDelta) d.x = 0;
  if (d.y == kUnsetDelta) d.y = 0;
  if (d.z == kUnsetDelta) d.z = 0;
}

void Joint::placePart2() {
  o = Orient(rot);
  // The orientation has to come first, because the next line turns the delta by part2's new axes.
  part1->o.transformOrient(part2->o, o);
  part2->p = part1->p + part2->o.transform(d);
}

void Joint::attachToParts(Part* first, Part* second) {
  part1 = first;
  part2 = second;
  // A missing Part leaves the orientation as it was, though the links are already replaced.
  if (!part1 || !part2) return;
  if (usedelta)
    placePart2();
  else
    o = Orient(rot);
}

void Joint::attachToParts(int part1Refno, int part2Refno) {
  Part* first = owner ? owner->getPart(part1Refno) : nullptr;
  Part* second = owner ? owner->getPart(part2Refno) : nullptr;
  attachToParts(first, second);
}

const char* Joint::getShapeName(int shape) {
  switch (shape) {
    case SHAPE_STICK: return "[ball-and-]stick";
    case SHAPE_FIXED: return "fixed";
    case SHAPE_HINGE_X: return "hinge x";
    case SHAPE_HINGE_XY: return "hinge xy";
    default: return "unknown shape";
  }
}
