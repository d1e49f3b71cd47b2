// tests/sim/physics/mech_object_test.cpp - MechObject as a grid object: parts, bounding box, moves and collision masks.
#include "sim/physics/mech_object.h"

#include "sim/physics/mech_world.h"
#include <gtest/gtest.h>

namespace {

// Pins the defaults that other code starts from, including the owner link that addPart sets.
TEST(MechObject, NewPartsHaveTheirDefaults) {
  MechObject body;
  MechPart* p = body.addPart();
  EXPECT_EQ(p->owner, &body);
  EXPECT_EQ(p->flags, 29);
  EXPECT_EQ(p->m, 1);
  EXPECT_EQ(p->lastContactStep, -1);
  EXPECT_EQ(p->scale, Pt3D(1, 1, 1));
  EXPECT_EQ(p->orient.x, Pt3D(1, 0, 0));
  EXPECT_EQ(body.bodyFlags, 29);
  EXPECT_EQ(body.selfmask, 0xffff);
  MechPart* placed = body.addPart(Pt3D(1, 2, 3));
  EXPECT_EQ(placed->pos, Pt3D(1, 2, 3));
  EXPECT_EQ(body.getPartCount(), 2);
}

TEST(MechObject, BoundingBoxCoversEveryPart) {
  MechObject body;
  body.updateBoundingBox();
  EXPECT_EQ(body.boxLow, Pt3D(0, 0, 0));
  EXPECT_EQ(body.boxHigh, Pt3D(1, 1, 1));
  EXPECT_FALSE(body.objectFlags & QMObject::BOX_VALID);  // asked again every time

  body.addPart(Pt3D(1, 2, 3));
  MechPart* wide = body.addPart(Pt3D(-1, 4, 2));
  // The size widens the box on each axis: this part spans (-3, 2, 0) to (1, 6, 4), the first one
  // (0, 1, 2) to (2, 3, 4). Their union is the box expected below.
  wide->s = 2;
  body.updateBoundingBox();
  EXPECT_TRUE(body.objectFlags & QMObject::BOX_VALID);
  EXPECT_EQ(body.boxLow, Pt3D(-3, 1, 0));
  EXPECT_EQ(body.boxHigh, Pt3D(2, 6, 4));
  // This differs from boxLow.z, which is 0 here; 2 is the smaller of the part heights 3 and 2.
  EXPECT_EQ(body.boxLowest, 2);

  int counter = body.changeCounter;
  // A move shifts the box with the parts and leaves it valid: (-3, 1, 0) + (10, 0, -1) = (7, 1,
  // -1).
  body.move(Pt3D(10, 0, -1));
  EXPECT_EQ(body.changeCounter, counter + 1);
  EXPECT_TRUE(body.objectFlags & QMObject::BOX_VALID);
  EXPECT_EQ(body.boxLow, Pt3D(7, 1, -1));
  EXPECT_EQ(body.boxLowest, 1);
  EXPECT_EQ(body.getPart(0)->pos, Pt3D(11, 2, 2));

  // Removing a part may shrink the box, so it becomes invalid until updated. The part left at (11,
  // 2, 2) with size 1 then gives the high corner (12, 3, 3).
  body.removePart(wide);
  EXPECT_FALSE(body.objectFlags & QMObject::BOX_VALID);
  body.updateBoundingBox();
  EXPECT_EQ(body.boxHigh, Pt3D(12, 3, 3));
  delete wide;  // removed parts are no longer the body's
}

TEST(MechObject, CollisionMasksDecideGridMembership) {
  MechWorld world;
  MechObject* body = world.createObject();
  body->addPart(Pt3D(1, 1, 1));
  EXPECT_EQ(body->grid, &world.grid);
  body->setCollisionMasks(0xffff, 0xffff);  // the same masks: nothing
  EXPECT_EQ(world.grid.getBoundedObjects().size(), 1);
  // One non-zero mask is enough to stay in the grid. The body leaves when both are 0 and enters
  // again as soon as either is set.
  body->setCollisionMasks(0, 4);
  EXPECT_EQ(body->grid, &world.grid);
  body->setCollisionMasks(0, 0);
  EXPECT_EQ(body->grid, nullptr);
  EXPECT_EQ(world.grid.getBoundedObjects().size(), 0);
  body->setCollisionMasks(1, 0);
  EXPECT_EQ(body->grid, &world.grid);
  // Outside a world the masks are only stored.
  MechObject loose;
  // Going from zero to non-zero masks would enter the grid inside a world; without one, the grid
  // pointer stays null.
  loose.setCollisionMasks(0, 0);
  loose.setCollisionMasks(3, 3);
  EXPECT_EQ(loose.grid, nullptr);
  EXPECT_EQ(loose.othermask, 3);
}

}  // namespace
