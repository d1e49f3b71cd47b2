// tests/desktop/scene/decorations/world_coords_group_test.cpp - a group whose children keep their world placement under any parent.
#include "desktop/scene/decorations/world_coords_group.h"

#include "tests/desktop/scene/decorations/wind_frames.h"

namespace {

// The child must sit at its own position {5, 0, -4} and stand upright, although the group hangs
// under a turned and scaled parent. The checks read worldMatrix() after prepare(), so the matrix
// the drawing would use is the one tested.
TEST(WorldCoordsGroup, ChildrenArePlacedInWorldCoordinates) {
  INode3D root;
  auto* parent = new INode3D;
  parent->setPosition({1, 2, 3});
  parent->setRotationAngles({0, 0.7f, 0});
  parent->setScale({2, 2, 2});
  root.addChild(parent);
  auto* group = new WorldCoordsGroup;
  parent->addChild(group);
  auto* child = new INode3D;
  child->setPosition({5, 0, -4});
  group->addChild(child);
  EXPECT_TRUE(group->noCull);
  EXPECT_TRUE(group->prepare());
  expectNear(child->worldMatrix().getTranslation(), {5, 0, -4}, 1e-4f);
  expectNear(child->worldMatrix().getAxisY(), {0, 1, 0}, 1e-4f);
  // The group's transform is checked again after another prepare(). What the child's world matrix
  // holds between the parent's move and that call is left open.
  parent->setPosition({-7, 0, 0});
  group->prepare();
  expectNear(child->worldMatrix().getTranslation(), {5, 0, -4}, 1e-4f, "follows the parent's moves");
  EXPECT_EQ(group->getBounds().radius, 1);
}

// With no parent there is nothing to cancel, so the position must come back exactly, at tolerance
// 0.
TEST(WorldCoordsGroup, WithoutParentItKeepsItsTransform) {
  WorldCoordsGroup group;
  group.setPosition({1, 1, 1});
  group.prepare();
  expectNear(group.getPosition(), {1, 1, 1}, 0);
}

}  // namespace
