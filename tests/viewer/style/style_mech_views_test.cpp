// tests/viewer/style/style_mech_views_test.cpp - the style scripts' views of a body's mechanical parts and joints.
#include "viewer/style/style_mech_views.h"

#include "foundation/param/param.h"
#include "script/classes/orient_object.h"
#include "script/classes/xyz_object.h"
#include "sim/physics/mech_joint.h"
#include "sim/physics/mech_part.h"
#include <gtest/gtest.h>

namespace {

// The tolerance leaves room for rounding only, as the values compared are calculated in different
// ways.
void expectNear(const Pt3D& a, const Pt3D& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-12) << what;
  EXPECT_NEAR(a.y, b.y, 1e-12) << what;
  EXPECT_NEAR(a.z, b.z, 1e-12) << what;
}

// Two parts and the joint between them, part 2 at the given offset.
struct Stick {
  // The absolute orientation is turned about all three axes, so it cannot be mistaken for an
  // orientation calculated from the offset. The reference axis is part 2's z, which is (0, 0, 1)
  // here. The joint points into this same object, so a copied Stick would still refer to the parts
  // of the first one.
  explicit Stick(Pt3D offset) : p1(Pt3D(1, 1, 1), Orient::identity), p2(Pt3D(1, 1, 1) + offset, Orient::identity) {
    j.part1 = &p1;
    j.part2 = &p2;
    j.worldOrient = Orient(Pt3D(0.4, 0.5, 0.6));
    j.referenceAxis = &p2.orient.z;
  }
  Orient read(const char* id) {
    Param view(styleMechJointTable(), &j);
    ExtValue v = view.getExtValueById(id);
    Orient_Ext* o = Orient_Ext::fromObject(v);
    // A value that is no orientation gives three zero axes, so the comparison in the test fails
    // instead of a null pointer being read.
    return o ? o->orientation : Orient(Pt3D(), Pt3D(), Pt3D());
  }
  MechPart p1, p2;
  MechJoint j;
};

// Parts that nearly coincide give no usable direction, so the joint's absolute orientation is
// returned. Otherwise x runs along the stick and z is the reference axis without its share along
// x. For the offset (3, 0, 4), x is (0.6, 0, 0.8) and (0, 0, 1) - 0.8 * x = (-0.48, 0, 0.36),
// which has length 0.6 and scales to (-0.8, 0, 0.6).
TEST(StyleMechJoint, CalculatedOrientationFollowsTheStickUnlessTooShort) {
  const struct {
    Pt3D offset;
    bool absolute;
    Pt3D x, z;
  } cases[] = {
      {{0.005, 0, 0}, true, {}, {}},
      {{0, 0.0099, 0}, true, {}, {}},
      {{2, 0, 0}, false, {1, 0, 0}, {0, 0, 1}},
      {{0, 0.5, 0}, false, {0, 1, 0}, {0, 0, 1}},
      {{3, 0, 4}, false, {0.6, 0, 0.8}, {-0.8, 0, 0.6}},
  };
  for (const auto& c : cases) {
    Stick s(c.offset);
    Orient o = s.read("calcorient");
    if (c.absolute) {
      expectNear(o.x, s.j.worldOrient.x, "absolute x");
      expectNear(o.z, s.j.worldOrient.z, "absolute z");
    } else {
      expectNear(o.x, c.x, "along the stick");
      expectNear(o.z, c.z, "towards the reference");
      Pt3D y;
      // The frame is right-handed, y = z x x: with z = (0, 0, 1) and x = (1, 0, 0) this gives (0,
      // 1, 0).
      y.vectorProduct(c.z, c.x);
      expectNear(o.y, y, "y completes the frame");
    }
  }
}

TEST(StyleMechJoint, MembersReadTheJoint) {
  Stick s(Pt3D(3, 0, 4));
  s.j.rotationMatrix = Orient(Pt3D(0.1, 0, 0));
  s.j.delta = Pt3D(7, 8, 9);
  s.j.positionError = Pt3D(0, 3, 4);
  Param view(styleMechJointTable(), &s.j);
  // The length comes from the distance between the parts, (3, 0, 4), and the stress from the size
  // of positionError, (0, 3, 4). Both happen to be 5.
  EXPECT_DOUBLE_EQ(view.getDoubleById("length"), 5);
  EXPECT_DOUBLE_EQ(view.getDoubleById("dy"), 8);
  EXPECT_DOUBLE_EQ(view.getDoubleById("stress"), 5);
  expectNear(s.read("orient").y, s.j.rotationMatrix.y, "relative");
  expectNear(s.read("absorient").y, s.j.worldOrient.y, "absolute");
  // A write goes through the view into the joint itself.
  view.setDoubleById("rotstif", 2.5);
  EXPECT_DOUBLE_EQ(s.j.rotstif, 2.5);
}

TEST(StyleMechPart, PositionAndOrientationAreCopies) {
  MechPart p(Pt3D(1, 2, 3), Orient(Pt3D(0.3, 0, 0)));
  Param view(styleMechPartTable(), &p);
  ExtValue pos = view.getExtValueById("pos");
  ExtValue orient = view.getExtValueById("orient");
  // Written after pos was taken: the part moves to y = 5 while the value read earlier keeps 2. A
  // script that needs the current position has to read it again.
  view.setDoubleById("y", 5);
  EXPECT_DOUBLE_EQ(p.pos.y, 5);
  EXPECT_DOUBLE_EQ(Pt3D_Ext::fromObject(pos)->point.y, 2) << "a copy taken before";
  expectNear(Orient_Ext::fromObject(orient)->orientation.y, p.orient.y, "orient");
  view.setDoubleById("fr", 0.25);
  EXPECT_DOUBLE_EQ(p.fr, 0.25);
}

}  // namespace
