// tests/desktop/scene/billboard_node_test.cpp - billboards turning, lifting and scaling their inner child towards the camera.
#include "desktop/scene/billboard_node.h"

#include "tests/desktop/scene/scene_gl_fixture.h"
#include <cmath>
#include <memory>

namespace {

using Billboard = SceneGL;

// Where the inner child's frame takes the unit axes, in the billboard's frame.
Vec3f axis(const INode3D& inner, const Vec3f& a) { return inner.localMatrix().transformVector(a); }

TEST_F(Billboard, DistanceExponentScalesWithTheDistance) {
  BillboardNode board(1, 0, 0);
  board.setPosition({0, 0, -10});
  board.prepare();
  const Vec3f x = axis(*board.getInner(), {1, 0, 0});
  EXPECT_NEAR(std::sqrt(x.dot(x)), 10, 1e-4);
  EXPECT_NEAR(board.getLastWorldPosition().z, -10, 1e-6);

  BillboardNode unscaled(0, 0, 2);
  unscaled.setPosition({0, 0, -10});
  unscaled.prepare();
  const Vec3f ux = axis(*unscaled.getInner(), {1, 0, 0});
  EXPECT_NEAR(std::sqrt(ux.dot(ux)), 1, 1e-5);
  EXPECT_NEAR(unscaled.getInner()->getPosition().y, 2, 1e-5) << "lifted by heightOffset";
}

TEST_F(Billboard, YUpTurnsAboutYAndPitchesByTheFactor) {
  struct Case {
    Vec3f at;
    float pitchFactor;
    float forwardY;  // the y of the inner child's +z axis
  };
  // Straight above the camera: an elevation of 90°.
  const Case cases[] = {{{0, 10, -0.0001f}, 0, 0}, {{0, 10, -0.0001f}, 1, -1}, {{0, 10, -0.0001f}, 0.5f, -0.7071f},
                        {{0, 0, -10}, 1, 0}};
  for (const Case& c : cases) {
    BillboardNode board(0, c.pitchFactor, 0);
    board.setPosition(c.at);
    board.prepare();
    const Vec3f z = axis(*board.getInner(), {0, 0, 1});
    EXPECT_NEAR(z.y, c.forwardY, 1e-3) << c.at.y << " pitch " << c.pitchFactor;
  }
  // In front of the camera the child faces it: its +z points back to the camera.
  BillboardNode facing(0, 1, 0);
  facing.setPosition({10, 0, 0});
  facing.prepare();
  const Vec3f z = axis(*facing.getInner(), {0, 0, 1});
  EXPECT_NEAR(z.x, -1, 1e-4);
}

TEST_F(Billboard, AParentsRotationIsCancelled) {
  INode3D parent;
  parent.setRotationAngles({0, float(M_PI / 2), 0});
  auto* board = new BillboardNode(0, 1, 0);
  parent.addChild(board);
  board->setPosition({0, 0, -10});
  BillboardNode alone(0, 1, 0);
  alone.setPosition(board->worldMatrix().getTranslation());
  board->prepare();
  alone.prepare();
  // The same world position gives the same facing in world coordinates.
  const Vec3f inWorld = parent.localMatrix().transformVector(axis(*board->getInner(), {0, 0, 1}));
  const Vec3f expected = axis(*alone.getInner(), {0, 0, 1});
  EXPECT_NEAR(inWorld.x, expected.x, 1e-4);
  EXPECT_NEAR(inWorld.z, expected.z, 1e-4);
}

TEST_F(Billboard, TheInnerChildGoesWithTheBoardAndAClonesWithItsCopy) {
  auto* payload = new INode3D;
  payload->name = "payload";
  std::weak_ptr<const void> payloadLife = payload->lifetime();
  {
    BillboardNode board(0, 1, 0);
    board.setInner(payload);
    EXPECT_EQ(board.getInner(), payload);
    EXPECT_EQ(payload->getParent(), &board);
    EXPECT_EQ(board.childCount(), 1) << "the default inner child left";
    board.mode = 7;  // no rotation
    board.prepare();
    EXPECT_TRUE(payload->localMatrix().transformVector({1, 0, 0}).x > 0.999f);

    std::unique_ptr<INode3D> copy(board.clone());
    auto* copied = static_cast<BillboardNode*>(copy.get());
    ASSERT_NE(copied->getInner(), nullptr);
    EXPECT_NE(copied->getInner(), payload);
    EXPECT_EQ(copied->getInner()->name, "payload");
    EXPECT_EQ(copied->mode, uint32_t(BillboardNode::UP_Y)) << "mode is not copied";
  }  // ASan reports the inner children if either board leaks its own
  EXPECT_TRUE(payloadLife.expired());

  // setInner hands the old inner child back.
  INode3D kept;
  BillboardNode board(0, 1, 0);
  board.setInner(&kept);
  board.setInner(nullptr);
  EXPECT_EQ(kept.getParent(), nullptr);

  BillboardNode empty(0, 1, 0);
  empty.setInner(nullptr);
  empty.setPosition({1, 2, 3});
  EXPECT_TRUE(empty.prepare());
  EXPECT_FLOAT_EQ(empty.getLastWorldPosition().y, 2);
  EXPECT_EQ(empty.childCount(), 0);
}

// The inner child can go without the board being told; the board then turns nothing.
TEST_F(Billboard, AnInnerChildThatWentIsLeftAlone) {
  enum Gone { Deleted, MovedElsewhere, Detached };
  for (Gone gone : {Deleted, MovedElsewhere, Detached}) {
    INode3D elsewhere;
    auto* board = new BillboardNode(0, 1, 0);
    auto* payload = new INode3D;
    board->setInner(payload);
    if (gone == Deleted) delete payload;
    if (gone == MovedElsewhere) elsewhere.addChild(payload);
    if (gone == Detached) payload->removeFromParent();
    board->setPosition({0, 0, -10});
    EXPECT_TRUE(board->prepare()) << gone;  // ASan: no use of a freed inner child
    EXPECT_EQ(board->getInner(), nullptr) << gone;
    EXPECT_EQ(board->childCount(), 0) << gone;
    if (gone == MovedElsewhere) {
      EXPECT_TRUE(payload->localMatrix().identity) << "not turned from afar";
    }
    std::unique_ptr<INode3D> copy(board->clone());
    EXPECT_EQ(copy->childCount(), 1) << "the copy turns its default inner child, " << gone;
    delete board;  // ASan: deletes neither a freed inner child nor one of another tree
    if (gone == MovedElsewhere) {
      EXPECT_EQ(elsewhere.childCount(), 1);
    }
    if (gone == Detached) delete payload;
  }
}

TEST_F(Billboard, TheDefaultInnerChildsChildrenGoWithTheBoard) {
  auto* board = new BillboardNode(0, 1, 0);
  board->getInner()->addChild(new INode3D);
  board->addChild(new INode3D);
  delete board;  // ASan: nothing leaked, nothing freed twice
}

}  // namespace
