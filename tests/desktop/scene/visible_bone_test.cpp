// tests/desktop/scene/visible_bone_test.cpp - the axes of a visible bone: red x, green y, blue z, and its clone.
#include "desktop/scene/visible_bone.h"

#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include <memory>

namespace {

using VisibleBoneGL = SceneGL;

// The brightest pixel around (x, y): lines one pixel wide may land on either side of a row.
uint32_t brightestAround(int x, int y) {
  uint32_t best = 0;
  int bestSum = -1;
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) {
      const uint32_t c = WindowPixels::colourAt(x + dx, y + dy);
      const int sum = int(c >> 16) + int(c >> 8 & 255) + int(c & 255);
      if (sum > bestSum) bestSum = sum, best = c;
    }
  return best;
}

TEST_F(VisibleBoneGL, DrawsThreeColouredAxes) {
  // 80 in front of the camera a length of 50 spans 20 pixels.
  const struct {
    float turnAboutY;
    int x, y;
    uint32_t mask;  // the only channel lit
    const char* axis;
  } cases[] = {
      {0, 44, 32, 0xff0000, "x is red"},
      {0, 32, 20, 0x00ff00, "y is green"},
      {1.5707964f, 44, 32, 0x0000ff, "z turned onto x is blue"},
  };
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    VisibleBone bone;
    bone.setPosition({0, 0, -80});
    bone.setRotation(Quaternion::fromAxisAngle(c.turnAboutY, Vec3f{0, 1, 0}));
    bone.visitIfVisible();
    const uint32_t colour = brightestAround(c.x, c.y);
    EXPECT_EQ(colour & ~c.mask, 0u) << c.axis;
    EXPECT_GT(colour & c.mask, c.mask / 255 * 119) << c.axis << ": brighter than the dark end";
  }
}

TEST_F(VisibleBoneGL, AClonedBoneIsVisibleWithItsChildren) {
  VisibleBone bone;
  bone.name = "spine";
  bone.setPosition({1, 2, 3});
  bone.addChild(new VisibleBone);
  INode3D::clearCloneTable();
  std::unique_ptr<INode3D> copy(bone.clone());
  EXPECT_EQ(INode3D::findClone(&bone), copy.get());
  INode3D::clearCloneTable();
  EXPECT_NE(dynamic_cast<VisibleBone*>(copy.get()), nullptr);
  EXPECT_EQ(copy->name, "spine");
  EXPECT_FLOAT_EQ(copy->getPosition().y, 2);
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_NE(dynamic_cast<VisibleBone*>(copy->getChild(0)), nullptr);
}

}  // namespace
