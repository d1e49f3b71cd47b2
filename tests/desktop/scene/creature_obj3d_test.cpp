// tests/desktop/scene/creature_obj3d_test.cpp - creature bodies built from real creatures: nodes, styles, placement, energy, decorations, marks.
#include "desktop/scene/creature_obj3d.h"

#include "desktop/scene/c_mesh.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/joint.h"
#include "model/part.h"
#include "sim/physics/mech_object.h"
#include "sim/population/live_group.h"
#include "tests/desktop/scene/creature_world.h"
#include <cmath>

namespace {

using CreatureBodies = CreatureWorld;

// Two parts at height 1, two units apart along x, joined by a single joint.
constexpr const char* kOneStick = "p:0,0,1\np:2,0,1\nj:0,1\n";

// Simulator points are cast to float component by component, so they can be compared with what the
// scene's matrices return.
Vec3f toVec(const Pt3D& p) { return {float(p.x), float(p.y), float(p.z)}; }

// The mesh of the node or of its first mesh node below, depth first.
CMesh* firstMesh(INode3D* node) {
  // The node must not be null, so callers assert that first. The node itself is tried before its
  // children.
  if (auto* meshNode = dynamic_cast<CMeshNode3D*>(node)) return meshNode->getMesh();
  for (int i = 0; i < node->childCount(); i++)
    if (CMesh* mesh = firstMesh(node->getChild(i))) return mesh;
  // Null when neither the node nor anything below it carries a mesh.
  return nullptr;
}

// Each component may differ by an absolute 1e-4. All three are checked even when the first one
// fails, so a failure shows the whole offset.
void expectNear(const Vec3f& a, const Vec3f& b, const char* note) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << note;
  EXPECT_NEAR(a.y, b.y, 1e-4) << note;
  EXPECT_NEAR(a.z, b.z, 1e-4) << note;
}

// A lone default part gets a part shadow of size 1 and no stick shadow. Once a joint connects the
// parts, the default style moves the shadow to the stick. The boid style keeps both, at 0.5 and 1,
// and a mark shrinks the part's shadow to 0.3.
TEST_F(CreatureBodies, ShadowSizesFollowTheJointsAndTheStyle) {
  struct Case {
    const char* f0;
    float part, stick;
  };
  const Case cases[] = {
      {"p:\n", 1, 0},
      {kOneStick, 0, 1},
      {"m:Vstyle=boid\np:\np:1\nj:0,1\n", 0.5f, 1},
      {"m:Vstyle=\"mark(color=255)\"\np:\n", 0.3f, 0},
  };
  for (const Case& c : cases) {
    CreatureObj3D* b = body(born(c.f0));
    EXPECT_EQ(b->partShadowSize, c.part) << c.f0;
    EXPECT_EQ(b->stickShadowSize, c.stick) << c.f0;
  }
}

TEST_F(CreatureBodies, TheStyleNamesThePartsModel) {
  struct Case {
    const char* visualStyle;
    const char* f0;
    const char* model;  // a copy of it shares its meshes with the part node, or not
    bool shared;
    bool creatureLayer;
  };
  // The last two rows share a genotype and differ only in the visual style's name: "flag" turns
  // into the model "thankyou" under "vandor" but not under the empty name.
  const Case cases[] = {
      {"", "m:Vstyle=boid\np:\n", "boid", true, true},
      {"", "m:Vstyle=manipulator\np:\n", "manip-close", true, false},
      {"vandor", "p:Vstyle=flag\n", "thankyou", true, true},
      {"", "p:Vstyle=flag\n", "thankyou", false, true},
  };
  for (const Case& c : cases) {
    // The name has to be set before the body is built, because the part nodes are chosen during
    // the build.
    style.setName(c.visualStyle);
    CreatureObj3D* b = body(born(c.f0));
    ASSERT_NE(b->getPartNode(0), nullptr) << c.f0;
    std::unique_ptr<INode3D> expected(ModelCache::getModel(c.model));
    ASSERT_NE(expected, nullptr) << c.model;
    // Mesh pointers are compared, not geometry: copies of one cached model share their mesh, so
    // equal pointers show that the part came from that model.
    EXPECT_EQ(firstMesh(b->getPartNode(0)) == firstMesh(expected.get()), c.shared) << c.f0;
    // The manipulator is the one case where the body as a whole lacks the layer flag, while its
    // part node still carries it.
    EXPECT_EQ(bool(b->flags & CreatureObj3D::CREATURE_LAYER), c.creatureLayer) << c.f0;
    EXPECT_TRUE(b->getPartNode(0)->flags & CreatureObj3D::CREATURE_LAYER) << "the part keeps the layer, " << c.f0;
  }
}

// The style colour 0x10FF20 splits into the material bytes 0x10, 0xFF and 0x20. In the mesh's own
// coordinates the post spans z from 0 to 2, so its foot is at the part's position and not its
// middle.
TEST_F(CreatureBodies, AMarkIsAPostOfTheStyleColourStandingOnThePart) {
  CreatureObj3D* b = body(born("m:Vstyle=\"mark(color=0x10FF20)\"\np:\n"));
  auto* post = dynamic_cast<CMeshNode3D*>(b->getPartNode(0));
  ASSERT_NE(post, nullptr);
  ASSERT_NE(post->getMaterial(), nullptr);
  EXPECT_EQ(post->getMaterial()->color[0], 0x10);
  EXPECT_EQ(post->getMaterial()->color[1], 0xFF);
  EXPECT_EQ(post->getMaterial()->color[2], 0x20);
  // Starting from reversed extremes lets the first vertex replace both. A mesh without vertices
  // would leave them as they are and fail the checks below.
  float low = 1e9f, high = -1e9f;
  for (const Vec3f& p : post->getMesh()->positions) {
    low = std::min(low, p.z);
    high = std::max(high, p.z);
  }
  EXPECT_FLOAT_EQ(low, 0);
  EXPECT_FLOAT_EQ(high, 2);
}

// The body registers itself and its nodes in the mechanical records under one shared slot index,
// so a node can be found from its part or joint. The three children are two parts and one stick.
TEST_F(CreatureBodies, EachPartAndStickGetsANodeInTheCreatureLayerAndTheDisplaySlot) {
  Creature* c = born(kOneStick);
  CreatureObj3D* b = body(c);
  MechObject* mech = c->getBody();
  const int slot = CreatureObj3D::displaySlot();
  // Zero is what displaySlot() returns when no slot could be claimed, so a usable index is above
  // it.
  ASSERT_GT(slot, 0);
  EXPECT_EQ(mech->userData[slot], b);
  EXPECT_EQ(b->childCount(), 3);
  for (int i = 0; i < 2; i++) {
    ASSERT_NE(b->getPartNode(i), nullptr);
    EXPECT_EQ(mech->getPart(i)->userData[slot], b->getPartNode(i));
    EXPECT_TRUE(b->getPartNode(i)->flags & CreatureObj3D::CREATURE_LAYER);
  }
  ASSERT_NE(b->getJointNode(0), nullptr);
  EXPECT_EQ(mech->getJoint(0)->userData[slot], b->getJointNode(0));
  EXPECT_TRUE(b->flags & CreatureObj3D::CREATURE_LAYER);
}

// The mechanical parts are changed directly, without a world step, and prepare() alone has to
// carry their position and orientation over to the nodes.
TEST_F(CreatureBodies, PartsAndSticksFollowTheMechanicalBody) {
  Creature* c = born(kOneStick);
  CreatureObj3D* b = body(c);
  MechPart& first = *c->getBody()->getPart(0);
  MechPart& second = *c->getBody()->getPart(1);
  first.pos = Pt3D(1, 2, 3);
  first.orient = Orient::identity;
  // Turning about three axes at once keeps the part's axes off the world's, so a swapped or
  // transposed rotation would show up.
  first.orient.rotate(Pt3D(0.3, 0.2, 0.1));
  second.pos = Pt3D(1, 2, 6);
  ASSERT_TRUE(b->prepare());
  const Matrix4& part = b->getPartNode(0)->localMatrix();
  expectNear(part.getTranslation(), {1, 2, 3}, "part at its position");
  expectNear(part.transformVector({1, 0, 0}), toVec(first.orient.x), "part's x axis");
  expectNear(part.transformVector({0, 0, 1}), toVec(first.orient.z), "part's z axis");
  INode3D* stick = b->getJointNode(0);
  EXPECT_TRUE(stick->visible);
  // The stick's own geometry runs along x from 0 to 1, and its matrix maps that unit onto the gap
  // between the parts. Here the gap is 3 along z, so (1,0,0) lands on (1,2,6).
  expectNear(stick->localMatrix().transformPoint({0, 0, 0}), {1, 2, 3}, "stick starts at the first part");
  expectNear(stick->localMatrix().transformPoint({1, 0, 0}), {1, 2, 6}, "stick ends at the second part");
}

TEST_F(CreatureBodies, AStickOfCoincidingPartsIsHiddenUntilTheyPartAgain) {
  Creature* c = born(kOneStick);
  CreatureObj3D* b = body(c);
  MechPart& second = *c->getBody()->getPart(1);
  second.pos = c->getBody()->getPart(0)->pos + Pt3D(0.00005, 0, 0);
  b->prepare();
  EXPECT_FALSE(b->getJointNode(0)->visible);
  second.pos = c->getBody()->getPart(0)->pos + Pt3D(0, 0.5, 0);
  b->prepare();
  EXPECT_TRUE(b->getJointNode(0)->visible);
}

// The shape and scale are set on the model before body(), since the mesh is made during the build.
// The scale of 0.0005 is raised, so the vertices farthest from x = 0 lie at 0.001.
TEST_F(CreatureBodies, ACuboidThinnerThanTheSmallestBoxIsClamped) {
  Creature* c = born("p:\n");
  c->getModel().getPart(0)->shape = Part::SHAPE_CUBOID;
  c->getModel().getPart(0)->scale = Pt3D(0.0005, 1, 1);
  CreatureObj3D* b = body(c);
  auto* node = dynamic_cast<CMeshNode3D*>(b->getPartNode(0));
  ASSERT_NE(node, nullptr);
  float widest = 0;
  for (const Vec3f& p : node->getMesh()->positions) widest = std::max(widest, std::fabs(p.x));
  EXPECT_FLOAT_EQ(widest, 0.001f);
}

// Three ways to end up without a node: a shape number the body does not know, a model file that
// cannot be loaded, and a joint that is not drawn as a stick. The build still succeeds, as body()
// expects.
TEST_F(CreatureBodies, AnUnknownShapeOrAMissingModelLeavesThePartWithoutANode) {
  Creature* c = born(kOneStick);
  c->getModel().getJoint(0)->shape = Joint::SHAPE_FIXED;
  c->getModel().getPart(0)->shape = 7;
  c->getModel().getPart(1)->shape = Part::SHAPE_ELLIPSOID;
  // The directory must change before the build, which is when the ellipsoid's model is looked up.
  ModelCache::setModelDirectory(tmp / "no-models/");
  CreatureObj3D* b = body(c);
  EXPECT_EQ(b->getPartNode(0), nullptr);
  EXPECT_EQ(b->getPartNode(1), nullptr) << "kulka2 does not load";
  EXPECT_EQ(c->getBody()->getPart(0)->userData[CreatureObj3D::displaySlot()], nullptr);
  EXPECT_EQ(b->getJointNode(0), nullptr) << "a joint of another shape gets no stick";
  EXPECT_EQ(b->childCount(), 0);
  // Placing a body must cope with null part and joint nodes; getting through the call is the
  // check.
  b->prepare();
}

// The factor is 0.1 + 0.9 × energy / startenergy, with the ratio held between 0 and 1. Energy 50
// of 100 gives 0.55, and 150 gives 1. The dimmed colour is computed from the stored base colour
// each time, so repeated changes do not add up.
TEST_F(CreatureBodies, EnergyDimsTheColoursDownToATenth) {
  Creature* c = born("p:\n");
  c->getModel().startenergy = 100;
  c->energy = 100;
  CreatureObj3D* b = body(c);
  ASSERT_FALSE(b->baseColours.empty());
  const CreatureObj3D::BaseColour& base = b->baseColours[0];
  // A nearly black base colour would stay the same under every factor and prove nothing.
  ASSERT_GT(base.red + base.green + base.blue, 30);
  struct Case {
    double energy;
    double factor;
  };
  // The order matters: 50.5 follows 50, so its ratio differs from the last one used by only 0.005
  // and the colours stay at 0.55.
  for (const Case& e : {Case{0, 0.1}, Case{150, 1}, Case{50, 0.55}, Case{50.5, 0.55}}) {
    c->energy = e.energy;
    b->prepare();
    EXPECT_EQ(base.material->color[0], uint8_t(base.red * e.factor)) << e.energy;
    EXPECT_EQ(base.material->color[1], uint8_t(base.green * e.factor)) << e.energy;
    EXPECT_EQ(base.material->color[2], uint8_t(base.blue * e.factor)) << e.energy;
  }
  EXPECT_FLOAT_EQ(b->lastEnergy, 0.5f) << "a change of 0.005 does not recolour";
}

// Food shows its energy as size instead of colour. The scale is energy / startenergy: 200 of 100
// doubles the item, and zero energy stops at 0.01 so that the matrix does not collapse. The food
// node's prepare() also writes the same scale to the body's part shadow.
TEST_F(CreatureBodies, AFoodItemIsScaledByItsEnergyAndSizesItsShadow) {
  Creature* c = born("m:Vstyle=\"food(color=0xFF0000)\"\np:\n");
  c->getModel().startenergy = 100;
  CreatureObj3D* b = body(c);
  auto* food = dynamic_cast<CreatureObj3D::FoodNode*>(b->getPartNode(0));
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->creature, c);
  EXPECT_TRUE(b->baseColours.empty()) << "food keeps its colours";
  for (const double energy : {0.0, 200.0}) {
    c->energy = energy;
    ASSERT_TRUE(food->prepare());
    const float s = energy == 0 ? 0.01f : 2;
    EXPECT_FLOAT_EQ(food->item->localMatrix().m[0], s) << energy;
    EXPECT_FLOAT_EQ(food->item->localMatrix().m[10], s) << energy;
    EXPECT_FLOAT_EQ(b->partShadowSize, s) << energy;
  }
}

// A still image outlives its creature: its food item must not read the freed creature.
TEST_F(CreatureBodies, ADetachedFoodItemForgetsItsCreature) {
  Creature* c = born("m:Vstyle=food\np:\n");
  c->getModel().startenergy = 100;
  c->energy = 50;
  CreatureObj3D* b = body(c);
  auto* food = dynamic_cast<CreatureObj3D::FoodNode*>(b->getPartNode(0));
  ASSERT_NE(food, nullptr);
  // Detaching has to come before the deletion, because it is what makes the food node drop its
  // creature pointer. The body itself stays in the fixture until TearDown.
  b->detach();
  LiveGroup& population = *simulator->getPopulations().getPopulation(0);
  population.deleteCreature(population.indexOfCreature(c));
  ASSERT_TRUE(food->prepare());  // ASan: no read of the freed creature
  // With the creature still attached, energy 50 of 100 would have given 0.5.
  EXPECT_FLOAT_EQ(food->item->localMatrix().m[0], 1) << "full size without a creature";
}

// The updater limits the neuron's state to the range 0.1 to 1 and uses it as a uniform scale; a
// NaN state ends at 0.1. The matrix is rebuilt from this scale and the original translation, so
// updates do not multiply up.
TEST_F(CreatureBodies, ALightUpdaterScalesTheLightNodeByTheLimitedOutput) {
  Neuro neuron;
  neuron.setClassName(SString("Light"));
  INode3D decoration;
  auto* light = new INode3D;
  light->name = "light";
  Matrix4 original;
  // A rotation about x leaves m[0] alone but would turn m[5] into scale × cos(0.5), about 0.44
  // instead of 0.5 in the first case. That is why m[5] is checked as well.
  original.setRotationXYZ(Vec3f{0.5f, 0, 0});
  original.setTranslation({1, 2, 3});
  light->setTransform(original);
  decoration.addChild(light);
  std::unique_ptr<CreatureObj3D::NeuroUpdater> updater(CreatureObj3D::makeNeuroUpdater(&neuron, &decoration));
  ASSERT_NE(dynamic_cast<CreatureObj3D::Light_NU*>(updater.get()), nullptr);
  struct Case {
    double state;
    float scale;
  };
  for (const Case& c : {Case{0.5, 0.5f}, Case{-3, 0.1f}, Case{7, 1}, Case{NAN, 0.1f}}) {
    neuron.state = c.state;
    updater->update();
    const Matrix4& m = light->localMatrix();
    EXPECT_FLOAT_EQ(m.m[0], c.scale) << c.state;
    EXPECT_FLOAT_EQ(m.m[5], c.scale) << "rotation dropped, " << c.state;
    expectNear(m.getTranslation(), {1, 2, 3}, "translation kept");
  }
  // Neurons of other classes need no per-frame work and get a null updater, which callers have to
  // expect.
  Neuro other;
  other.setClassName(SString("N"));
  EXPECT_EQ(CreatureObj3D::makeNeuroUpdater(&other, &decoration), nullptr);
}

// Of the three neurons only "|" yields a decoration. It belongs to the joint but is drawn at the
// joint's first part, so that part's mesh node is replaced by a plain holder with the mesh and the
// decoration as children. Undecorated parts stay bare mesh nodes.
TEST_F(CreatureBodies, NeuronsAreDecoratedAtTheirElementExceptPlainOnes) {
  Creature* c = born("p:\np:1\nj:0,1\nn:p=0,d=N\nn:p=1,d=*\nn:j=0,d=\"|\"\n");
  CreatureObj3D* b = body(c);
  ASSERT_NE(b->getPartNode(0), nullptr);
  INode3D* first = b->getPartNode(0);
  INode3D* second = b->getPartNode(1);
  EXPECT_EQ(second->childCount(), 0) << "\"*\" and no decoration";
  ASSERT_EQ(first->childCount(), 2) << "the part's mesh and the bend decoration";
  EXPECT_NE(dynamic_cast<CMeshNode3D*>(first->getChild(0)), nullptr) << "the mesh moved under a holder";
  EXPECT_EQ(dynamic_cast<CMeshNode3D*>(first), nullptr);
  EXPECT_EQ(b->getJointNode(0)->childCount(), 0) << "the bend muscle sits at the joint's first part";
  // Placement goes to the holder, so the mesh and its decoration move together.
  c->getBody()->getPart(0)->pos = Pt3D(4, 5, 6);
  b->prepare();
  expectNear(first->localMatrix().getTranslation(), {4, 5, 6}, "the holder follows the part");
}

// Bit 1 of a part's flags means selected. Marking puts a SelNode in the place of the part's node,
// with the old node as child 0 and the mark as child 1; the body still has three children.
// Deselecting only hides the mark, and selecting again reuses the wrapper.
TEST_F(CreatureBodies, ASelectedPartGetsOneMarkThatHidesAndShowsAgain) {
  Creature* c = born(kOneStick);
  CreatureObj3D* b = body(c);
  Part& part = *c->getModel().getPart(1);
  // Fetched before marking, since getPartNode(1) returns the wrapper afterwards.
  INode3D* node = b->getPartNode(1);
  part.flags |= 1;
  b->buildSelectionMarks();
  auto* sel = dynamic_cast<CreatureObj3D::SelNode*>(b->getPartNode(1));
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->target, node);
  EXPECT_EQ(sel->getChild(0), node);
  EXPECT_EQ(sel->getChild(1), sel->mark);
  EXPECT_TRUE(sel->mark->visible);
  EXPECT_TRUE(sel->mark->transparent);
  EXPECT_EQ(c->getBody()->getPart(1)->userData[CreatureObj3D::displaySlot()], sel);
  EXPECT_EQ(dynamic_cast<CreatureObj3D::SelNode*>(b->getPartNode(0)), nullptr) << "the other part is not selected";
  part.flags &= ~1;
  b->buildSelectionMarks();
  EXPECT_FALSE(sel->mark->visible);
  part.flags |= 1;
  b->buildSelectionMarks();
  EXPECT_EQ(b->getPartNode(1), sel) << "the same mark again";
  EXPECT_TRUE(sel->mark->visible);
  EXPECT_EQ(b->childCount(), 3);
  c->getBody()->getPart(1)->pos = Pt3D(7, 8, 9);
  b->prepare();
  expectNear(sel->localMatrix().getTranslation(), {7, 8, 9}, "the wrapper follows the part");
  // The wrapper takes over the placement, so the inner node must be back at the origin or the
  // offset would be applied twice.
  expectNear(node->localMatrix().getTranslation(), {0, 0, 0}, "the part's node sits in the wrapper");
}

// The stick is already hidden when the wrapper is put around it, and from then on prepare() sets
// the wrapper's visibility. The inner stick therefore has to be made visible too, or it would stay
// hidden after the parts separate.
TEST_F(CreatureBodies, AMarkOnAHiddenStickShowsWhenThePartsSeparate) {
  Creature* c = born(kOneStick);
  CreatureObj3D* b = body(c);
  MechPart& second = *c->getBody()->getPart(1);
  const Pt3D apart = second.pos;
  second.pos = c->getBody()->getPart(0)->pos;
  b->prepare();
  INode3D* stick = b->getJointNode(0);
  c->getModel().getJoint(0)->flags |= 1;
  b->buildSelectionMarks();
  auto* sel = dynamic_cast<CreatureObj3D::SelNode*>(b->getJointNode(0));
  ASSERT_NE(sel, nullptr);
  EXPECT_FALSE(sel->mark->transparent);
  second.pos = apart;
  b->prepare();
  EXPECT_TRUE(sel->visible);
  EXPECT_TRUE(stick->visible);
}

// The pattern repeats every 0.5: hidden in the first half, shown in the second. So 0.3 is shown,
// while 0.55 is only 0.05 into the next round and is hidden; 5.4 acts like 0.4.
TEST(SelMeshNode, AMarkIsShownInTheSecondHalfOfEveryTenthOfItsCycle) {
  struct Case {
    float t;
    bool shown;
  };
  for (const Case& c : {Case{0, false}, Case{0.1f, false}, Case{0.3f, true}, Case{0.45f, true}, Case{0.55f, false},
                        Case{5.1f, false}, Case{5.4f, true}})
    EXPECT_EQ(SelMeshNode::shownAt(c.t), c.shown) << c.t;
}

// The slot holds one pointer, so the newer body overwrites the older one's. Each body must
// therefore place nodes from its own lists and not through the slot. The second body's node is
// still at the origin because building does not place anything; prepare() does.
TEST_F(CreatureBodies, ASecondBodyTakesTheSlotButEachMovesOnlyItsOwnNodes) {
  Creature* c = born(kOneStick);
  CreatureObj3D* first = body(c);
  CreatureObj3D* second = body(c);
  const int slot = CreatureObj3D::displaySlot();
  EXPECT_EQ(c->getBody()->userData[slot], second);
  EXPECT_EQ(c->getBody()->getPart(0)->userData[slot], second->getPartNode(0));
  c->getBody()->getPart(0)->pos = Pt3D(3, 3, 3);
  first->prepare();
  expectNear(first->getPartNode(0)->localMatrix().getTranslation(), {3, 3, 3}, "the first body follows");
  expectNear(second->getPartNode(0)->localMatrix().getTranslation(), {0, 0, 0}, "untouched by the first");
}

// After detach() the body no longer reads the mechanical parts, yet prepare() still returns true,
// so it goes on being drawn where it was. With no mechanical body to measure, updateBounds() gives
// 0.
TEST_F(CreatureBodies, ADetachedBodyKeepsItsPlacement) {
  Creature* c = born(kOneStick);
  CreatureObj3D* b = body(c);
  c->getBody()->getPart(0)->pos = Pt3D(1, 1, 1);
  b->prepare();
  b->detach();
  c->getBody()->getPart(0)->pos = Pt3D(5, 5, 5);
  EXPECT_TRUE(b->prepare());
  expectNear(b->getPartNode(0)->localMatrix().getTranslation(), {1, 1, 1}, "last placement");
  EXPECT_EQ(b->updateBounds(), 0);
}

// The bounds come straight from the mechanical parts, without a prepare(). Centres at x = 0 and 4
// put the middle at 2, and the radius exceeds 2 because the parts reach beyond their centres.
TEST_F(CreatureBodies, BoundsCoverTheMechanicalBody) {
  Creature* c = born(kOneStick);
  CreatureObj3D* b = body(c);
  c->getBody()->getPart(0)->pos = Pt3D(0, 0, 0);
  c->getBody()->getPart(1)->pos = Pt3D(4, 0, 0);
  const float radius = b->updateBounds();
  EXPECT_GT(radius, 2);
  EXPECT_FLOAT_EQ(b->getBounds().radius, radius);
  EXPECT_NEAR(b->getBounds().centre.x, 2, 1e-4);
}

TEST_F(CreatureBodies, BuildingWithoutAMechanicalBodyIsRefused) {
  // Made by hand, because body() assigns a mechanical body and expects the build to succeed.
  CreatureObj3D b(&style);
  EXPECT_FALSE(b.buildBody());
  EXPECT_TRUE(log.has("CreatureObj3D", "buildBody", LOG_ERROR)) << log.text();
}

}  // namespace
