// model/joint.h - Joint, the connection of two Parts of a Model.
//
// A delta Joint places its part2 relative to part1: part2's orientation is
// part1's composed with the Joint's rotation, and part2's position is part1's
// plus the delta in part2's new axes. Other Joints take their rotation and
// delta from where the Parts already are (done by the model check).
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "model/model_element.h"

class Part;

class Joint : public ModelElement {
 public:
  enum Shape { SHAPE_STICK = 0, SHAPE_FIXED = 1, SHAPE_HINGE_X = 2, SHAPE_HINGE_XY = 3 };
  // A delta coordinate with this value was not given.
  static constexpr double kUnsetDelta = 99999;

  Joint();
  Joint(const Joint& other) : Joint() { *this = other; }
  // Copies geometry, limits, stiffness, refno, use delta, vcolor, flags and
  // vis_style; the part links become null; part refnos, orientation, owner,
  // mapping, info and userdata stay.
  Joint& operator=(const Joint& other);

  // Links both Parts; with both present, makes the orientation from the
  // rotation and, for a delta Joint, places part2.
  void attachToParts(Part* part1, Part* part2);
  // The owner Model's Parts of those indexes; a bad index gives no link.
  void attachToParts(int part1Refno, int part2Refno);

  void resetDelta() { d = Pt3D(kUnsetDelta); }
  bool isDeltaSet() const { return !(d.x == kUnsetDelta && d.y == kUnsetDelta && d.z == kUnsetDelta); }
  // Coordinates that were not given become 0.
  void clearUnsetDelta();
  void useDelta(bool use) { usedelta = use; }
  bool isDelta() const { return usedelta; }

  // Both parts linked: orientation from rot, then part2's orientation and
  // position from part1's and the delta.
  void placePart2();

  static const char* getDefaultStyle() { return "joint"; }
  // "[ball-and-]stick", "fixed", "hinge x", "hinge xy", or "unknown shape".
  static const char* getShapeName(int shape);

  int32_t p1_refno = -1, p2_refno = -1;
  Part* part1 = nullptr;
  Part* part2 = nullptr;
  Pt3D d{kUnsetDelta, kUnsetDelta, kUnsetDelta};  // delta
  Pt3D rot;
  int32_t shape = SHAPE_STICK;
  Pt3D hinge_pos;
  Pt3D hinge_rot;
  double hinge_limit_x[2] = {-1.5708, 1.5708};  // negative, positive
  double hinge_limit_y[2] = {-1.5708, 1.5708};
  int32_t refno = 0;
  double stamina = 0.25;
  double stif = 1.0;
  double rotstif = 1.0;
  Orient o;
  bool usedelta = false;
  Pt3D vcolor{0.5, 0.5, 0.5};
};
