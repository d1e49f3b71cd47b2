// tests/desktop/scene/boned_mesh_test.cpp - skinning by weighted bones, skinning once per pose, cloning skinned models, wind sway, bad skin entries.
#include "desktop/scene/boned_mesh.h"

#include "desktop/scene/boned_mesh_node3d.h"
#include "desktop/scene/szmatex/szmatex.h"
#include "foundation/math/random_generator.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include <cmath>
#include <memory>

namespace {

void expectNear(const Vec3f& a, const Vec3f& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// A skinned node with two bones as its children and two vertices: vertex 0 moved by both bones, vertex 1 by bone 1.
class SkinGL : public SceneGL {
 protected:
  void SetUp() override {
    SceneGL::SetUp();
    build();
  }
  // Builds a fresh model and can be called again within a test, which is needed because
  // prepareSkin rewrites the skin entries in place. Resetting root deletes the previous node
  // together with its bones.
  void build() {
    node = new BonedMeshNode3D;
    root.reset(node);
    bone0 = new INode3D;
    bone0->name = "hip";
    bone1 = new INode3D;
    bone1->name = "knee";
    bone0->setPosition({1, 0, 0});
    bone1->setPosition({0, 2, 0});
    bone1->setRotation(Quaternion::fromAxisAngle(0.5f, Vec3f{0, 0, 1}));
    node->addChild(bone0);
    node->addChild(bone1);
    set = CountedRef<BoneSet>::adopt(new BoneSet);
    set->bones = {bone0, bone1};
    skin = CountedRef<BoneSkinDef>::adopt(new BoneSkinDef);
    // Entries of the same vertex stand next to each other, as prepareSkin marks the end of each
    // such run.
    skin->entries = {entry(0, 0, 0.25f), entry(1, 0, 0.75f), entry(1, 1, 1)};
    mesh()->positions = {{3, 1, 0}, {0, 4, 1}};
    mesh()->normals = {{0, 0, 1}, {1, 0, 0}};
    mesh()->setBoneSet(set.get());
    mesh()->setSkinDef(skin.get());
  }
  static BoneSkinEntry entry(int bone, int vertex, float weight) {
    BoneSkinEntry e;
    e.bone = bone;
    e.vertex = vertex;
    e.weight = weight;
    return e;
  }
  BonedMesh* mesh() const { return node->getBonedMesh(); }
  // The matrix that takes points from the bone's space to the node's, the space the mesh positions
  // are in.
  Matrix4 relative(INode3D* bone) const {
    Matrix4 m;
    bone->matrixRelativeTo(node, m);
    return m;
  }

  std::unique_ptr<INode3D> root;
  BonedMeshNode3D* node = nullptr;
  INode3D* bone0 = nullptr;
  INode3D* bone1 = nullptr;
  CountedRef<BoneSet> set;
  CountedRef<BoneSkinDef> skin;
};

TEST_F(SkinGL, PrepareStoresBindSpaceAndMarksRuns) {
  mesh()->prepareSkin();
  const auto& e = skin->entries;
  // Within a run only the last entry keeps the vertex number, the others get −1. Skinning can so
  // add up entries until a number says where the sum goes.
  EXPECT_EQ(e[0].vertex, -1) << "the first entry of vertex 0 carries no number";
  EXPECT_EQ(e[1].vertex, 0);
  EXPECT_EQ(e[2].vertex, 1);
  // Each entry stores its vertex as seen from its bone at the time of the call. Bone 0 sits
  // unrotated at (1, 0, 0), so (3, 1, 0) is stored as (2, 1, 0), and the bone's matrix must lead
  // back to the original.
  expectNear(relative(bone0).transformPoint(e[0].position), {3, 1, 0}, "bind position by bone 0");
  expectNear(relative(bone1).transformPoint(e[1].position), {3, 1, 0}, "bind position by bone 1");
  expectNear(relative(bone1).transformVector(e[2].normal), {1, 0, 0}, "bind normal by bone 1");
}

TEST_F(SkinGL, AVertexIsTheWeightedSumOfItsBones) {
  const struct {
    float w0, w1;
  } weights[] = {{0.25f, 0.75f}, {0.5f, 0.25f}};  // the second sums to 0.75: used as stored
  for (const auto& w : weights) {
    // Preparing again would take the moved vertices and the replaced numbers as input, so each
    // pair of weights starts from a new model.
    build();
    skin->entries[0].weight = w.w0;
    skin->entries[1].weight = w.w1;
    mesh()->prepareSkin();
    // The bones move only after prepareSkin, which has recorded the pose they had before. Bone 0
    // now takes its stored (2, 1, 0) to (3, 2, −2), which enters the sum with weight w0.
    bone0->setPosition({1, 1, -2});
    bone1->setRotation(Quaternion::fromAxisAngle(1.2f, Vec3f{0, 1, 0}));
    // Moving a bone directly does not raise the counter that skinning goes by, so it is raised by
    // hand.
    set->poseCounter++;
    mesh()->updateSkin(node);
    const auto& e = skin->entries;
    const Vec3f expected = relative(bone0).transformPoint(e[0].position) * w.w0 +
                           relative(bone1).transformPoint(e[1].position) * w.w1;
    expectNear(mesh()->positions[0], expected, "vertex 0");
    expectNear(mesh()->positions[1], relative(bone1).transformPoint(e[2].position), "vertex 1");
    expectNear(mesh()->normals[1], relative(bone1).transformVector(e[2].normal), "a unit normal");
    EXPECT_TRUE(mesh()->dirty);
  }
}

TEST_F(SkinGL, SkinsOncePerPoseChange) {
  mesh()->prepareSkin();
  node->draw();
  EXPECT_EQ(mesh()->lastPose, set->poseCounter) << "the first draw skins";
  const Vec3f skinned = mesh()->positions[1];
  node->getBounds();  // cached from the first pose
  // The value is a marker: skinning would overwrite it, so finding it after a draw proves that the
  // vertex was left alone.
  mesh()->positions[1] = {9, 9, 9};
  node->draw();
  expectNear(mesh()->positions[1], {9, 9, 9}, "the second draw did not skin again");
  bone1->setPosition({0, 5, 0});
  node->draw();
  expectNear(mesh()->positions[1], {9, 9, 9}, "a bone moved directly waits for a pose change");
  set->poseCounter++;
  node->draw();
  // Vertex 1 follows bone 1 alone with weight 1, so raising the bone from y = 2 to y = 5 moves the
  // vertex by exactly 3.
  expectNear(mesh()->positions[1], skinned + Vec3f{0, 3, 0}, "the next pose change follows the bone");
  BoundingSphere sphere;
  mesh()->computeBoundingSphere(sphere);
  // The bounds were cached before the pose changed, so they match the new sphere only if the draw
  // discarded them.
  EXPECT_NEAR(node->getBounds().centre.y, sphere.centre.y, 1e-4) << "the bounds follow the pose";
}

TEST_F(SkinGL, WithoutSetOrSkinTheMeshDrawsUnchanged) {
  BonedMeshNode3D plain;
  plain.getBonedMesh()->positions = {{1, 2, 3}};
  plain.getBonedMesh()->prepareSkin();
  plain.draw();
  expectNear(plain.getBonedMesh()->positions[0], {1, 2, 3}, "no bone set");
  // The bone set stays in place here, so this covers the case where only the skin is absent.
  mesh()->setSkinDef(nullptr);
  node->draw();
  expectNear(mesh()->positions[0], {3, 1, 0}, "no skin");
}

TEST_F(SkinGL, EntriesOutsideTheListsAreSkipped) {
  skin->entries.push_back(entry(7, 0, 1));   // no such bone
  skin->entries.push_back(entry(0, 40, 1));  // no such vertex
  // A negative bone index needs a check of its own, as a test against the upper end alone would
  // let it through.
  skin->entries.push_back(entry(-1, 1, 1));
  mesh()->prepareSkin();
  set->poseCounter++;
  mesh()->updateSkin(node);
  // An entry for vertex 40 must not make the list longer than its two vertices.
  EXPECT_EQ(mesh()->positions.size(), 2u);
  EXPECT_TRUE(std::isfinite(mesh()->positions[0].x));
}

TEST_F(SkinGL, AClonedModelGetsItsOwnBonesAndPositions) {
  mesh()->prepareSkin();
  auto* data = new BoneAnimData;
  data->name = "idle";
  auto* entry = new BoneAnimEntry;
  entry->setData(data);
  // The entry holds its own reference, so the creator's is given up. The pointer stays valid for
  // the comparison below as long as the entry lives.
  data->decref();
  set->addAnimation(entry);
  set->current = entry;
  // The clone table is static, so it is emptied before and after cloning to keep pairs of one
  // cloning out of the next.
  INode3D::clearCloneTable();
  std::unique_ptr<INode3D> copy(root->clone());
  INode3D::clearCloneTable();
  auto* copied = dynamic_cast<BonedMeshNode3D*>(copy.get());
  ASSERT_NE(copied, nullptr);
  BonedMesh* copiedMesh = copied->getBonedMesh();
  ASSERT_NE(copiedMesh, nullptr);
  ASSERT_NE(copiedMesh, mesh());
  BoneSet* copiedSet = copiedMesh->getBoneSet();
  ASSERT_NE(copiedSet, set.get());
  ASSERT_EQ(copiedSet->bones.size(), 2u);
  // The copied set must point to the children of the copied node; pointers to the original bones
  // would make both models move together.
  EXPECT_EQ(copiedSet->bones[0], copied->getChild(0));
  EXPECT_EQ(copiedSet->bones[1], copied->getChild(1));
  EXPECT_EQ(copiedMesh->getSkinDef(), skin.get()) << "the skin is shared";
  ASSERT_EQ(copiedSet->animationCount(), 1);
  EXPECT_EQ(copiedSet->getAnimation(0)->data.get(), data) << "the animation data is shared";
  EXPECT_EQ(copiedSet->current, copiedSet->getAnimation(0));
  EXPECT_EQ(copiedSet->getAnimation(0)->owner, copiedSet);

  // Lifting the copy's bone from y = 2 to y = 7 should take its vertex 1 from y = 4 to y = 9,
  // while the original stays at 4.
  copied->getChild(1)->setPosition({0, 7, 0});
  copiedSet->poseCounter++;
  copied->draw();
  expectNear(mesh()->positions[1], {0, 4, 1}, "the original keeps its positions");
  EXPECT_NE(copiedMesh->positions[1].y, 4) << "the copy follows its own bones";
}

TEST_F(SkinGL, PlayingAnimationsStartAtRandomPhases) {
  auto* data = new BoneAnimData;
  data->frameCount = 10;
  auto* entry = new BoneAnimEntry;
  entry->setData(data);
  data->decref();
  set->addAnimation(entry);
  set->current = entry;
  // This node hangs below bone 0, so the walk through the tree reaches it. With no current
  // animation its time must stay at 0.
  auto* idle = new BonedMeshNode3D;  // its bone set plays nothing
  CountedRef<BoneSet> still = CountedRef<BoneSet>::adopt(new BoneSet);
  idle->getBonedMesh()->setBoneSet(still.get());
  bone0->addChild(idle);
  RandomGenerator seeded;
  seeded.setSeed(5);
  RandomGenerator* previous = setThreadRandomGenerator(&seeded);
  randomizeAnimationPhases(root.get());
  // The seeded generator is a local variable, so the thread gets its previous one back before the
  // test ends.
  setThreadRandomGenerator(previous);
  RandomGenerator same;
  same.setSeed(5);
  // Dividing a 32-bit word by 2^32 gives a fraction from 0 up to but not including 1, which is
  // scaled by the 10 frames of the animation.
  EXPECT_FLOAT_EQ(set->time, float(same.nextWord() / 4294967296.0 * 10)) << "the first word of the generator";
  EXPECT_EQ(still->time, 0);
}

// A wind whose large field reads the same everywhere.
class SteadyWind : public BoneWind {
 public:
  int32_t tick() const override { return ticks; }
  float strength() const override { return power; }
  void updateLargeField() override { fieldSteps++; }
  // The same sample for any coordinates makes the expected sway independent of where a vertex is.
  double sampleLargeField(float, float) override { return 0.35; }
  Vec2f largeFieldVelocity() const override { return {2, -4}; }

  int32_t ticks = 1;
  float power = 100;
  // Counts the steps of the field, so that a test can tell whether a draw advanced it.
  int fieldSteps = 0;
};

TEST_F(SkinGL, AWindDrivenSkinSwaysHorizontally) {
  SteadyWind wind;
  set->szmatex = true;
  set->wind = &wind;
  // The changed weight must have no effect, because this entry does not carry the vertex number.
  skin->entries[0].weight = 0.5f;
  mesh()->prepareSkin();
  expectNear(skin->entries[0].position, {3, 1, 0}, "bone 0 is left out of the bind pose");
  const Vec3f bind1 = skin->entries[1].position, bind2 = skin->entries[2].position;
  node->draw();
  EXPECT_EQ(wind.fieldSteps, 1);
  // This is 0.5 · 100 / 500 = 0.1. With the velocity (2, −4), vertex 1 moves by 0.2 in x and −0.4
  // in z, and vertex 0 by 0.75 of that, 0.15 and −0.3.
  const float k = (0.35f + 0.15f) * 100 / 500;
  // Only the entry carrying the number moves its vertex.
  expectNear(mesh()->positions[0], {bind1.x + 2 * k * 0.75f, 1, bind1.z - 4 * k * 0.75f}, "vertex 0");
  expectNear(mesh()->positions[1], {bind2.x + 2 * k, 4, bind2.z - 4 * k}, "vertex 1, y unchanged");
  node->draw();
  EXPECT_EQ(wind.fieldSteps, 1) << "the same tick steps the field once";

  wind.power = 0;
  // The tick must change as well, or the draw could keep the positions of the last one.
  wind.ticks = 2;
  node->draw();
  expectNear(mesh()->positions[1], {bind2.x, 4, bind2.z}, "no strength, no sway");
}

TEST_F(SkinGL, ASkeletonWithoutAWindOfItsOwnSwaysWithTheProcessWind) {
  set->szmatex = true;
  mesh()->prepareSkin();
  Szmatex& wind = Szmatex::instance();
  const int32_t savedTick = wind.tick;
  const float savedStrength = wind.strength;
  wind.strength = 200;
  // A tick the mesh has not seen yet makes the draw apply the wind.
  wind.tick = savedTick + 1;
  const Vec3f before = mesh()->positions[1];
  node->draw();
  EXPECT_NE(mesh()->positions[1].x, before.x) << "moved by the process-wide wind";
  EXPECT_EQ(mesh()->positions[1].y, before.y);
  // The instance is shared by the whole process, so other tests would see a changed tick or
  // strength. The checks above do not abort the test, so these lines run even if one fails.
  wind.tick = savedTick;
  wind.strength = savedStrength;
}

TEST_F(SkinGL, BakingPutsAWindDrivenMeshInWorldCoordinates) {
  set->szmatex = true;
  root->setPosition({0, 0, -10});
  auto* below = new BonedMeshNode3D;
  below->setPosition({5, 0, 0});
  below->getBonedMesh()->positions = {{1, 0, 0}};
  // Both meshes use the one set flagged as wind-driven, so baking applies to both.
  below->getBonedMesh()->setBoneSet(set.get());
  CountedRef<BoneSkinDef> shared = CountedRef<BoneSkinDef>::adopt(new BoneSkinDef);
  shared->entries = {entry(0, 0, 1)};
  below->getBonedMesh()->setSkinDef(shared.get());
  bone1->addChild(below);
  // This is a copy taken before baking, since baking changes the node's world matrix. It takes (1,
  // 0, 0) to about (5.27, 4.88, −10): x = 6 in bone 1's space, turned by 0.5, then moved by (0, 2,
  // −10).
  const Matrix4 belowWorld = below->worldMatrix();

  bakeSzmatexMeshes(root.get());
  expectNear(mesh()->positions[0], {3, 1, -10}, "the start node's vertices");
  // The offset of −10 is now in the vertices, so leaving it in the node too would apply it twice.
  expectNear(node->getPosition(), {0, 0, 0}, "its local is the identity");
  expectNear(below->getBonedMesh()->positions[0], belowWorld.transformPoint({1, 0, 0}), "a node below");
  EXPECT_NE(below->getBonedMesh()->getSkinDef(), shared.get()) << "the shared skin was copied";
  const Matrix4& after = below->worldMatrix();
  expectNear(after.transformPoint({1, 2, 3}), {1, 2, 3}, "below a baked parent the world is the identity");
  expectNear(after.transformVector({0, 1, 0}), {0, 1, 0}, "no turn left");
}

}  // namespace
