// tests/model/joint_test.cpp - tests of Joint, the connection of two Parts of a Model.
#include "model/joint.h"

#include "model/model.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(Joint, AttachByRefnosWithABadIndex) {
  Model m;
  m.open();
  for (int i = 0; i < 3; i++) m.addPart(new Part);
  Joint* j = m.addJoint(new Joint);
  j->useDelta(true);
  j->d = Pt3D(1, 0, 0);
  j->attachToParts(0, 5);
  EXPECT_EQ(j->part1, m.getPart(0));
  EXPECT_EQ(j->part2, nullptr);
  EXPECT_EQ(m.getPart(1)->p, Pt3D(0, 0, 0));
}

TEST(Joint, DeltaPlacementUsesPart1AxesAndJointRotation) {
  Part a, b;
  a.setRot(Pt3D(0, 0, M_PI / 2));
  a.p = Pt3D(1, 1, 1);
  Joint j;
  j.useDelta(true);
  j.rot = Pt3D(0, 0, M_PI / 2);
  j.d = Pt3D(1, 0, 0);
  j.attachToParts(&a, &b);
  // part2 is turned by pi in all, and the delta runs along its new x axis.
  EXPECT_NEAR(b.o.x.x, -1, 1e-12);
  EXPECT_NEAR(b.p.x, 0, 1e-12);
  EXPECT_NEAR(b.p.y, 1, 1e-12);
}

TEST(Joint, DeltaSetAndCleared) {
  Joint j;
  EXPECT_FALSE(j.isDeltaSet());
  j.d.y = 0.5;
  EXPECT_TRUE(j.isDeltaSet());
  j.clearUnsetDelta();
  EXPECT_EQ(j.d, Pt3D(0, 0.5, 0));
  j.resetDelta();
  EXPECT_FALSE(j.isDeltaSet());
}

TEST(Joint, CopyDropsLinks) {
  Part a, b;
  Joint j;
  j.attachToParts(&a, &b);
  j.stif = 0.5;
  j.info = "x=1";
  Joint copy(j);
  EXPECT_EQ(copy.part1, nullptr);
  EXPECT_EQ(copy.stif, 0.5);
  EXPECT_EQ(copy.info, "");
}
