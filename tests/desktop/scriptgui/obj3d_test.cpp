// tests/desktop/scriptgui/obj3d_test.cpp - tests of Obj3D, the script class Obj3D: node handles, trees and stale handles.
#include "desktop/scriptgui/obj3d.h"

#include "desktop/render/font/sg_font.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/billboard_node.h"
#include "desktop/scene/boned_mesh_node3d.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/tekst3d.h"
#include "desktop/scriptgui/material_obj.h"
#include "desktop/scriptgui/matrix_obj.h"
#include "foundation/param/param.h"
#include "script/classes/xyz_object.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/scriptgui/obj3d_services_scope.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Exercises node handles as scripts use them and checks the INode3D trees behind them. A node has
// one owner: its parent if it hangs in a tree, otherwise the script handles, the last of which
// frees it. Nodes of the program stay the program's, and scripts can change only what hangs under
// a node opened for them. Because handles can outlive their node, many tests take its lifetime()
// as a weak pointer and then look at whether it expired. Refusals show as a null or 0 result
// together with a log entry, captured with LogCapture.
class Obj3DTest : public ScriptValuesTest {
 protected:
  ExtValue newEmpty() { return call(classParam, "newEmpty"); }
  static INode3D* nodeOf(const ExtValue& value) { return Obj3D::fromValue(value)->target("test"); }
  static int set(const ExtValue& object, const char* id, const ExtValue& value) {
    Param temp;
    return object.asObject().getParamInterface(temp)->setExtValueById(id, value);
  }

  Param& classParam = Obj3D::getStaticParam();
};

// Positions count as well as names: a member put in the middle shifts all those after it and fails
// each of their rows.
TEST_F(Obj3DTest, TableOrderAndFlags) {
  struct Row { const char* id; int flags; };
  const Row rows[] = {
      {"newEmpty", 0}, {"newFromCreature", 0}, {"newText", 0}, {"newImage", 0}, {"newBillboard", 0}, {"clone", 0}, {"load", 0}, {"name", 0x100}, {"visible", 0x100},
      {"transparent", 0x100}, {"material", 0x100}, {"add", 0x100}, {"get", 0x100}, {"children", 0x101}, {"parent", 0x101}, {"removeFromParent", 0x100},
      {"deleteChildren", 0x100}, {"delete", 0x100}, {"center", 0x101}, {"size", 0x101}, {"transform", 0x100},
      {"position", 0x100}, {"rotation", 0x100}, {"scale", 0x100}, {"setPositionAndRotation", 0x100},
      {"transformMesh", 0x100},
  };
  ASSERT_EQ(classParam.getPropCount(), int(std::size(rows)));
  for (int i = 0; i < int(std::size(rows)); i++) {
    EXPECT_STREQ(classParam.getId(i), rows[i].id) << i;
    EXPECT_EQ(classParam.getFlags(i), rows[i].flags) << rows[i].id;
  }
}

TEST_F(Obj3DTest, AddMovesGetTellsIndexFromName) {
  ExtValue a = newEmpty(), b = newEmpty(), child = newEmpty();
  EXPECT_EQ(member(a, "children"), ExtValue(0));
  EXPECT_TRUE(member(a, "parent").isNull());

  // "add" gives the child back, so a script can chain on it.
  EXPECT_EQ(member(a, "add", {child}), child);
  EXPECT_EQ(member(a, "children"), ExtValue(1));
  EXPECT_EQ(nodeOf(member(child, "parent")), nodeOf(a));
  // A node has one parent, so adding it to b takes it out of a: a goes from 1 child to 0 and b
  // from 0 to 1.
  member(b, "add", {child});
  EXPECT_EQ(member(a, "children"), ExtValue(0));
  EXPECT_EQ(member(b, "children"), ExtValue(1));

  ExtValue named = newEmpty(), second = newEmpty();
  set(named, "name", ExtValue("1"));
  member(b, "add", {named});
  member(b, "add", {second});
  EXPECT_EQ(nodeOf(member(b, "get", {ExtValue(1)})), nodeOf(named));
  EXPECT_EQ(nodeOf(member(b, "get", {ExtValue("1")})), nodeOf(named));
  EXPECT_EQ(nodeOf(member(b, "get", {ExtValue(2)})), nodeOf(second));
  EXPECT_EQ(nodeOf(member(b, "get", {ExtValue(0)})), nodeOf(child));
  // b has three children, at indexes 0 to 2. An index past the end gives null, as does an unknown
  // name below.
  EXPECT_TRUE(member(b, "get", {ExtValue(3)}).isNull());
  EXPECT_TRUE(member(b, "get", {ExtValue("none")}).isNull());
}

TEST_F(Obj3DTest, PositionSetsTranslation) {
  ExtValue a = newEmpty();
  set(a, "position", ExtValue(Pt3D_Ext::newObject(Pt3D(1, 2, 3))));
  Vec3f p = nodeOf(a)->getPosition();
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_EQ(p.z, 3.0f);
  ExtValue position = member(a, "position");
  Pt3D_Ext* read = Pt3D_Ext::fromObject(position);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->point.z, 3.0);
}

ExtValue xyz(double x, double y, double z) { return ExtValue(Pt3D_Ext::newObject(Pt3D(x, y, z))); }

// The tolerance allows for the matrix holding floats while script numbers are doubles. A failed
// ASSERT here leaves only this helper, and the calling test goes on.
void expectNear(const ExtValue& value, const Pt3D& expected, const char* note) {
  const Pt3D_Ext* read = Pt3D_Ext::fromObject(value, false);
  ASSERT_NE(read, nullptr) << note;
  EXPECT_NEAR(read->point.x, expected.x, 1e-5) << note;
  EXPECT_NEAR(read->point.y, expected.y, 1e-5) << note;
  EXPECT_NEAR(read->point.z, expected.z, 1e-5) << note;
}

// Position, rotation and scale are set one at a time and each keeps the other two.
TEST_F(Obj3DTest, RotationAndScaleKeepTheOtherParts) {
  const double quarter = M_PI / 2;
  ExtValue a = newEmpty();
  expectNear(member(a, "rotation"), Pt3D(0, 0, 0), "a new node is not turned");
  expectNear(member(a, "scale"), Pt3D(1, 1, 1), "nor scaled");
  set(a, "position", xyz(1, 2, 3));
  EXPECT_EQ(set(a, "scale", xyz(2, 3, 4)), PSET_CHANGED);
  EXPECT_EQ(set(a, "rotation", xyz(0, quarter, 0)), PSET_CHANGED);
  const Matrix4& m = nodeOf(a)->localMatrix();
  // Scaled first, then turned a quarter about y, then moved: x goes to -z.
  const Vec3f x = m.transformPoint({1, 0, 0});
  // The point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3),
  // which gives (1, 2, 1).
  EXPECT_NEAR(x.x, 1, 1e-5);
  EXPECT_NEAR(x.y, 2, 1e-5);
  EXPECT_NEAR(x.z, 3 - 2, 1e-5);
  expectNear(member(a, "position"), Pt3D(1, 2, 3), "the position kept");
  expectNear(member(a, "scale"), Pt3D(2, 3, 4), "the scale kept");

  struct Case {
    Pt3D angles, scale;
  };
  // The second row turns 2.5 about y, beyond a quarter turn, so reading back must not fold that
  // angle into a smaller range. The third mirrors x: the minus sign must come back in the scale
  // and not turn up as a rotation.
  const Case cases[] = {
      {{0.3, -0.5, 0.2}, {1, 1, 1}}, {{-1.2, 2.5, 0.7}, {0.5, 2, 3}}, {{0.1, 0.2, -0.3}, {-1, 1, 1}}};
  for (const Case& c : cases) {
    set(a, "scale", xyz(c.scale.x, c.scale.y, c.scale.z));
    set(a, "rotation", xyz(c.angles.x, c.angles.y, c.angles.z));
    expectNear(member(a, "rotation"), c.angles, "the angles read back");
    expectNear(member(a, "scale"), c.scale, "the scale read back, a mirror too");
    expectNear(member(a, "position"), Pt3D(1, 2, 3), "the position kept");
  }

  EXPECT_TRUE(member(a, "setPositionAndRotation", {xyz(-1, 0, 5), xyz(0, 0, quarter)}).isNull());
  expectNear(member(a, "position"), Pt3D(-1, 0, 5), "placed");
  expectNear(member(a, "rotation"), Pt3D(0, 0, quarter), "turned");
  // The scale still comes from the last case above, the mirror (-1, 1, 1).
  expectNear(member(a, "scale"), Pt3D(-1, 1, 1), "the scale kept");

  LogCapture log;
  // Neither a number nor a text is an XYZ object: the write reports 0, meaning nothing was set.
  EXPECT_EQ(set(a, "rotation", ExtValue(1)), 0);
  EXPECT_EQ(set(a, "scale", ExtValue("x")), 0);
  // The position given is valid and the rotation isn't. Both are checked before either is applied,
  // so the node doesn't move to (7, 7, 7).
  member(a, "setPositionAndRotation", {xyz(7, 7, 7), ExtValue(1)});
  expectNear(member(a, "position"), Pt3D(-1, 0, 5), "nothing set without both XYZs");
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN)) << log.text();
}

TEST_F(Obj3DTest, ABillboardTurnsItsPayloadAndOwnsIt) {
  ExtValue payload = newEmpty();
  // Watches the node itself. The handle outside the block can't serve for that, as it stays around
  // after its node is freed.
  std::weak_ptr<const void> payloadLife = nodeOf(payload)->lifetime();
  std::weak_ptr<const void> boardLife;
  {
    // The billboard becomes the payload's parent and so its owner. `board` is the only handle of a
    // tree without a parent, hence the end of this block frees both nodes even though `payload` is
    // still held.
    ExtValue board = call(classParam, "newBillboard", {payload});
    auto* node = dynamic_cast<BillboardNode*>(nodeOf(board));
    ASSERT_NE(node, nullptr);
    boardLife = node->lifetime();
    EXPECT_EQ(node->mode, uint32_t(BillboardNode::UP_Z));
    EXPECT_EQ(node->getInner(), nodeOf(payload));
    EXPECT_EQ(nodeOf(member(payload, "parent")), node);
    node->setPosition({10, 0, 0});
    node->prepare();
    EXPECT_NEAR(nodeOf(payload)->localMatrix().transformVector({1, 0, 0}).x, 0, 1e-5) << "turned a quarter about z";
  }
  EXPECT_TRUE(boardLife.expired()) << "the board's last handle frees its tree";
  EXPECT_TRUE(payloadLife.expired()) << "the payload with it";
  // Takes the error that reading through the now stale handle logs.
  LogCapture stale;
  EXPECT_TRUE(member(payload, "children").isNull());

  // A payload deleted through its handle leaves the billboard with nothing to turn.
  ExtValue inner = newEmpty();
  ExtValue board = call(classParam, "newBillboard", {inner});
  // The billboard keeps a pointer to its inner node besides its child list; both must let go, or
  // prepare() would turn a freed node.
  member(inner, "delete");
  EXPECT_EQ(member(board, "children"), ExtValue(0));
  EXPECT_TRUE(nodeOf(board)->prepare());

  LogCapture log;
  // Two different refusals: a number is no object, which the conversion warns about, while `inner`
  // below is a true handle whose node is gone, which newBillboard logs as its own error.
  EXPECT_TRUE(call(classParam, "newBillboard", {ExtValue(3)}).isNull());
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN)) << log.text();
  EXPECT_TRUE(call(classParam, "newBillboard", {inner}).isNull());
  EXPECT_TRUE(log.has("Obj3D", "newBillboard", LOG_ERROR));
}

TEST_F(Obj3DTest, CyclesAreRefused) {
  ExtValue a = newEmpty(), b = newEmpty();
  member(a, "add", {b});
  LogCapture log;
  // First a node under itself, then an ancestor under its own descendant. Either would close a
  // loop in which no node has a root to free it from.
  EXPECT_TRUE(member(a, "add", {a}).isNull());
  EXPECT_TRUE(member(b, "add", {a}).isNull());
  // The refused calls leave the tree as it was: b under a, and a without a parent.
  EXPECT_EQ(member(a, "children"), ExtValue(1));
  EXPECT_TRUE(member(a, "parent").isNull());
  EXPECT_GE(log.entries().size(), 2u);
}

// Every way a node dies leaves the other handles stale: each member then logs and gives null.
TEST_F(Obj3DTest, StaleHandlesAreRefused) {
  enum Death { DeleteOther, DeleteOwn, AncestorDeletesChildren };
  for (Death death : {DeleteOther, DeleteOwn, AncestorDeletesChildren}) {
    ExtValue root = newEmpty(), node = newEmpty();
    member(root, "add", {node});
    // A second handle of the same node, reached through the tree. With `node` it shows that a
    // delete through one handle is noticed by the other.
    ExtValue other = member(root, "get", {ExtValue(0)});
    std::weak_ptr<const void> life = nodeOf(node)->lifetime();
    if (death == DeleteOther) member(other, "delete");
    if (death == DeleteOwn) member(node, "delete");
    if (death == AncestorDeletesChildren) member(root, "deleteChildren");
    EXPECT_TRUE(life.expired()) << death;
    // The parent's child list drops the node as well, whichever way it died.
    EXPECT_EQ(member(root, "children"), ExtValue(0)) << death;

    LogCapture log;
    EXPECT_TRUE(member(node, "children").isNull()) << death;
    EXPECT_TRUE(member(node, "name").isNull()) << death;
    // Writes through a stale handle set nothing and report 0.
    EXPECT_EQ(set(node, "name", ExtValue("x")), 0) << death;
    EXPECT_TRUE(member(node, "add", {newEmpty()}).isNull()) << death;
    EXPECT_TRUE(log.has("Obj3D", "children", LOG_ERROR)) << death;
    EXPECT_TRUE(log.has("Obj3D", "name", LOG_ERROR)) << death;
    EXPECT_TRUE(log.has("Obj3D", "add", LOG_ERROR)) << death;
  }
}

TEST_F(Obj3DTest, LastHandleFreesOnlyNodesNoTreeHolds) {
  std::weak_ptr<const void> floating, held, detached;
  ExtValue root = newEmpty();
  {
    ExtValue a = newEmpty(), b = newEmpty(), c = newEmpty();
    floating = nodeOf(a)->lifetime();
    held = nodeOf(b)->lifetime();
    detached = nodeOf(c)->lifetime();
    member(root, "add", {b});
    member(root, "add", {c});
    // Once out of the tree, the node is back in the ownership of its handles, so the end of the
    // block frees it like a.
    member(c, "removeFromParent");
  }
  EXPECT_TRUE(floating.expired());
  EXPECT_FALSE(held.expired());
  EXPECT_TRUE(detached.expired());
  EXPECT_EQ(member(root, "children"), ExtValue(1));
}

TEST_F(Obj3DTest, ProgramHeldRootSurvivesScripts) {
  // A plain local owned by this test and not by scripts. A handle that freed it would delete
  // memory that never came from new.
  INode3D root;
  root.addChild(new INode3D);
  {
    // newObject() makes a handle to a node the program owns, without taking it over.
    ExtValue handle(Obj3D::newObject(&root));
    LogCapture log;
    // Refused, yet the handle stays usable, as the read of "children" after it shows.
    member(handle, "delete");
    EXPECT_TRUE(log.has("Obj3D", "delete", LOG_ERROR));
    EXPECT_EQ(member(handle, "children"), ExtValue(1));

    // Nor can it join a tree of the scripts, which would free it with that tree.
    ExtValue tree = newEmpty();
    EXPECT_TRUE(member(tree, "add", {handle}).isNull());
    EXPECT_TRUE(log.has("Obj3D", "add", LOG_ERROR));
    EXPECT_TRUE(call(classParam, "newBillboard", {handle}).isNull());
    EXPECT_TRUE(log.has("Obj3D", "newBillboard", LOG_ERROR));
    EXPECT_EQ(root.getParent(), nullptr);
  }
  EXPECT_EQ(root.childCount(), 1);  // the last handle leaves a program's root alone
}

// The program's tree: a part it keeps a pointer to, a node inside that, and a node it opens for script objects.
TEST_F(Obj3DTest, TheProgramsTreeIsReadOnlyOutsideItsOpenNode) {
  INode3D root;
  auto* part = new INode3D;
  auto* inner = new INode3D;
  auto* open = new INode3D;
  // Opens only the child list of this node. The node itself remains the program's, so deleting or
  // detaching it is refused below like for the others.
  open->childrenAccess = INode3D::ScriptAccess::OPEN;
  root.addChild(part);
  part->addChild(inner);
  root.addChild(open);
  auto handle = [](INode3D* node) { return ExtValue(Obj3D::newObject(node)); };
  // A tree of the scripts, as a target for attempts to pull a program node over into it.
  ExtValue tree = newEmpty();
  struct Case {
    ExtValue object;  // null: a class member
    const char* id;
    std::vector<ExtValue> arguments;
  };
  // Covers freeing, detaching, emptying and adding, on the root, on a direct child and on a node
  // deeper down. The later rows try to take a program node away by giving it a new parent;
  // newBillboard belongs there because it would become the payload's parent.
  const Case cases[] = {
      {handle(&root), "delete", {}},           {handle(part), "delete", {}},
      {handle(inner), "delete", {}},           {handle(open), "delete", {}},
      {handle(part), "removeFromParent", {}},  {handle(inner), "removeFromParent", {}},
      {handle(open), "removeFromParent", {}},  {handle(&root), "deleteChildren", {}},
      {handle(part), "deleteChildren", {}},    {handle(&root), "add", {newEmpty()}},
      {handle(inner), "add", {newEmpty()}},    {tree, "add", {handle(part)}},
      {tree, "add", {handle(open)}},           {handle(open), "add", {handle(inner)}},
      {ExtValue(), "newBillboard", {handle(part)}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // newBillboard is a member of the class, so it is called on the class table instead of on an
    // object.
    if (c.object.isNull())
      getOrCall(classParam, c.id, c.arguments);
    else
      member(c.object, c.id, c.arguments);
    EXPECT_TRUE(log.has("Obj3D", c.id, LOG_ERROR)) << c.id << log.text();
    // The whole shape is compared after every call, so a case that logs an error but still changes
    // the tree fails at its own row.
    EXPECT_EQ(root.childCount(), 2) << c.id;
    EXPECT_EQ(part->getParent(), &root) << c.id;
    EXPECT_EQ(inner->getParent(), part) << c.id;
    EXPECT_EQ(open->getParent(), &root) << c.id;
    EXPECT_EQ(open->childCount(), 0) << c.id;
  }

  // What hangs in the open node is the scripts' own.
  ExtValue mine = newEmpty(), deeper = newEmpty();
  LogCapture log;
  member(handle(open), "add", {mine});
  member(mine, "add", {deeper});
  member(mine, "add", {newEmpty()});
  // Two nodes were added under `mine` and one is deleted, which leaves 1.
  member(deeper, "delete");
  EXPECT_EQ(member(mine, "children"), ExtValue(1));
  member(mine, "removeFromParent");
  EXPECT_EQ(open->childCount(), 0);
  // Detaching gave the node back to its handle, so it can be added again. deleteChildren then
  // frees it together with the child it still has, and `mine` is stale from there on.
  member(handle(open), "add", {mine});
  member(handle(open), "deleteChildren");
  EXPECT_EQ(open->childCount(), 0);
  // None of these steps may log anything, since they touch only what scripts put there themselves.
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

// A skinned node with two bones as its children.
BonedMeshNode3D* twoBoneSkin() {
  auto* node = new BonedMeshNode3D;
  auto* hip = new INode3D;
  auto* knee = new INode3D;
  node->addChild(hip);
  node->addChild(knee);
  CountedRef<BoneSet> set = CountedRef<BoneSet>::adopt(new BoneSet);
  // The bones are the node's own children in the same order, bone i being child i. The checks on
  // the copies depend on that.
  set->bones = {hip, knee};
  CountedRef<BoneSkinDef> skin = CountedRef<BoneSkinDef>::adopt(new BoneSkinDef);
  skin->entries.resize(2);
  skin->entries[0].vertex = 0;
  // Vertex 1 follows bone 1, so the two vertices don't hang on the same bone.
  skin->entries[1].bone = 1;
  skin->entries[1].vertex = 1;
  node->getBonedMesh()->positions = {{1, 0, 0}, {0, 1, 0}};
  // The local references end when the function returns; the mesh keeps the set and the skin from
  // then on.
  node->getBonedMesh()->setBoneSet(set.get());
  node->getBonedMesh()->setSkinDef(skin.get());
  return node;
}

// Each copy, made after another copy or after one was deleted, is skinned to its own bones.
TEST_F(Obj3DTest, EveryCloneOfASkinnedModelHasBonesOfItsOwn) {
  // The handle takes over the new node, which nothing else in this test would delete.
  ExtValue model(Obj3D::adoptObject(twoBoneSkin()));
  auto setOf = [](const ExtValue& copy) {
    return static_cast<BonedMeshNode3D*>(nodeOf(copy))->getBonedMesh()->getBoneSet();
  };
  // Bones are compared by address with the copy's children: a set that still pointed at the
  // model's nodes would hold just as many bones but move with the wrong skeleton. A failed ASSERT
  // leaves only this lambda.
  auto expectOwnBones = [&](const ExtValue& copy, const char* note) {
    BoneSet* set = setOf(copy);
    ASSERT_NE(set, nullptr) << note;
    EXPECT_NE(set, setOf(model)) << note;
    ASSERT_EQ(set->bones.size(), 2u) << note;
    EXPECT_EQ(set->bones[0], nodeOf(copy)->getChild(0)) << note;
    EXPECT_EQ(set->bones[1], nodeOf(copy)->getChild(1)) << note;
  };
  ExtValue first = member(model, "clone");
  expectOwnBones(first, "first");
  // Destroys the copy and its bones. Had the model been left sharing that set, the next clone
  // would start from freed nodes.
  member(first, "delete");
  ExtValue second = member(model, "clone");
  expectOwnBones(second, "after a copy was deleted");
  ExtValue third = member(model, "clone");
  expectOwnBones(third, "after another copy");
  EXPECT_NE(setOf(third), setOf(second));
  // The source is itself a clone, so the mapping from old bones to new must work on any skinned
  // node, not just on the first model.
  ExtValue ofACopy = member(third, "clone");
  expectOwnBones(ofACopy, "a copy of a copy");
  EXPECT_NE(setOf(ofACopy), setOf(third));
}

// The machine writes the result into the cell of the last argument: each member reads its arguments first.
TEST_F(Obj3DTest, ArgumentsAreReadBeforeTheResultTakesTheirCell) {
  {
    LogCapture log;
    // A failed load must write null into the cell. Left alone, the cell would still hold the file
    // name, and the caller would take that for the result.
    ExtValue loaded = callInPlace(classParam, "load", {ExtValue("no_such_model.obj")});
    EXPECT_TRUE(loaded.isNull()) << "not the file name: " << loaded.getString().c_str();
  }
  ExtValue payload = newEmpty();
  // The cell of the payload argument is the one that receives the billboard, so the payload has to
  // be read before.
  ExtValue board = callInPlace(classParam, "newBillboard", {payload});
  ASSERT_FALSE(board.isNull());
  EXPECT_EQ(static_cast<BillboardNode*>(nodeOf(board))->getInner(), nodeOf(payload));

  ExtValue a = newEmpty();
  // Declared beside the interface it is passed for, so that it lasts for all the calls made
  // through `node`.
  Param temp;
  ParamInterface& node = *a.asObject().getParamInterface(temp);
  // Here the rotation sits in the cell that the null result takes, so it must be read before that.
  EXPECT_TRUE(callInPlace(node, "setPositionAndRotation", {xyz(1, 2, 3), xyz(0, 0, M_PI / 2)}).isNull());
  expectNear(member(a, "position"), Pt3D(1, 2, 3), "placed");
  expectNear(member(a, "rotation"), Pt3D(0, 0, M_PI / 2), "turned");

  LogCapture log;
  // A node can't be added to itself. The argument is still in the result cell, so the refusal has
  // to write null over it.
  EXPECT_TRUE(callInPlace(node, "add", {a}).isNull()) << "a refused child is not given back";
  // The cell holds the only handle of the new node, which has no parent yet. Overwriting it before
  // the node is attached would free the child in the middle of the call.
  ExtValue added = callInPlace(node, "add", {newEmpty()});
  ASSERT_FALSE(added.isNull());
  EXPECT_EQ(nodeOf(added)->getParent(), nodeOf(a)) << "the only handle of the child lived on";
}

TEST_F(Obj3DTest, CloneCopiesAndNeedsAnObject) {
  ExtValue a = newEmpty();
  // Gives the original a child, so that the count read from the copy shows the clone took the
  // subtree along.
  member(a, "add", {newEmpty()});
  ExtValue copy = member(a, "clone");
  EXPECT_EQ(member(copy, "children"), ExtValue(1));
  EXPECT_NE(nodeOf(copy), nodeOf(a));
  LogCapture log;
  // On the class there is no node to copy, and a missing file gives no node either: both results
  // are null.
  EXPECT_TRUE(call(classParam, "clone").isNull());
  EXPECT_TRUE(call(classParam, "load", {ExtValue("no_such_model.obj")}).isNull());
}

TEST_F(Obj3DTest, ImageSpansItsAlignedRectangle) {
  // Width 2 and height 1 with both alignments 0, which centres the rectangle on the origin: x from
  // -1 to 1 and y from -0.5 to 0.5.
  ExtValue image = call(classParam, "newImage", {ExtValue("x"), ExtValue(2), ExtValue(1), ExtValue(0), ExtValue(0)});
  auto* node = dynamic_cast<CMeshNode3D*>(nodeOf(image));
  ASSERT_NE(node, nullptr);
  // The bounds start inside out, so the first vertex sets both ends of each.
  float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
  for (const Vec3f& p : node->getMesh()->positions) {
    lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
    lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
  }
  EXPECT_EQ(node->getMesh()->positions.size(), 4u);
  EXPECT_FLOAT_EQ(lowX, -1.0f);
  EXPECT_FLOAT_EQ(highX, 1.0f);
  EXPECT_FLOAT_EQ(lowY, -0.5f);
  EXPECT_FLOAT_EQ(highY, 0.5f);
  const CMaterial* material = node->getMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_FALSE(material->lighting);
  EXPECT_FLOAT_EQ(material->alphaThreshold, 0.1f);

  // The material handle and the node count the same material.
  ExtValue handle = member(image, "material");
  ASSERT_NE(MaterialObj::fromValue(handle, false), nullptr);
  // The same address, not an equal copy: a change made through the handle shows on the node.
  EXPECT_EQ(MaterialObj::fromValue(handle, false)->get(), material);
  ExtValue other = call(MaterialObj::getStaticParam(), "new");
  set(image, "material", other);
  EXPECT_EQ(node->getMaterial(), MaterialObj::fromValue(other, false)->get());
  EXPECT_EQ(set(newEmpty(), "material", other), 0);  // only mesh nodes have one
}

TEST_F(Obj3DTest, TransformsNodesAndMeshes) {
  Param& matrices = MatrixObj::getStaticParam();
  ExtValue shift = call(matrices, "newTranslation", {ExtValue(Pt3D_Ext::newObject(Pt3D(0, 0, 5)))});
  ExtValue image = call(classParam, "newImage", {ExtValue("x"), ExtValue(2), ExtValue(1), ExtValue(-1), ExtValue(-1)});
  // Sets the node's matrix and leaves the mesh as it is.
  EXPECT_EQ(set(image, "transform", shift), PSET_CHANGED);
  EXPECT_FLOAT_EQ(nodeOf(image)->getPosition().z, 5.0f);
  EXPECT_FLOAT_EQ(MatrixObj::fromValue(member(image, "transform"))->matrix.getTranslation().z, 5.0f);
  LogCapture log;
  EXPECT_EQ(set(image, "transform", ExtValue(3)), 0);

  ExtValue parent = newEmpty();
  member(parent, "add", {image});
  // Called on the parent, which has no mesh: the change reaches the meshes below it. The vertices
  // go from 0 to 5; they would read 10 if the node's own shift of 5 were worked in as well.
  member(parent, "transformMesh", {shift});
  for (const Vec3f& p : dynamic_cast<CMeshNode3D*>(nodeOf(image))->getMesh()->positions) EXPECT_FLOAT_EQ(p.z, 5.0f);
}

// Lets unique_ptr give the font back through deleteFont() instead of a plain delete, also when an
// ASSERT leaves the test early.
struct FontDeleter {
  void operator()(SGFont* font) const { font->deleteFont(); }
};

// Every glyph of the box font is 10 pixels, so one character is one unit wide and high.
TEST_F(Obj3DTest, TextIsAlignedAndPlacedInTheTextFont) {
  LogCapture log;
  // Run before any services are set, so there is no font to write with.
  EXPECT_TRUE(call(classParam, "newText", {ExtValue("AB"), ExtValue(0), ExtValue(0), ExtValue()}).isNull());
  EXPECT_TRUE(log.has("Obj3D", "newText", LOG_ERROR)) << "no font yet";

  std::unique_ptr<SGFont, FontDeleter> font(guitest::boxGuiFont());
  ServicesInScope services({font.get(), nullptr, nullptr});
  ExtValue placement =
      call(MatrixObj::getStaticParam(), "newTranslation", {ExtValue(Pt3D_Ext::newObject(Pt3D(5, 6, 7)))});
  struct Case {
    int hAlign, vAlign;
    float left, bottom;  // of the text's box, from its origin
  };
  // "AB" is 2 wide and 1 high. An alignment of 1 in x starts the box at the origin and -1 ends it
  // there; in y, -1 puts it above the origin and 1 below; 0 centres. With the placement added, the
  // second row covers x from 5 - 2 = 3 to 5 and y from 5 to 6.
  const Case cases[] = {{1, -1, 0, 0}, {-1, 1, -2, -1}, {0, 0, -1, -0.5f}};
  for (const Case& c : cases) {
    ExtValue text = call(classParam, "newText", {ExtValue("AB"), ExtValue(c.hAlign), ExtValue(c.vAlign), placement});
    auto* node = dynamic_cast<Tekst3D*>(nodeOf(text));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->characterCount(), 2);
    const CMaterial* material = node->getMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(material->lighting);
    EXPECT_FLOAT_EQ(material->alphaThreshold, 0.1f);
    ASSERT_NE(material->textures[0].get(), nullptr);
    EXPECT_TRUE(material->textures[0]->hasAlpha) << "the text blends";
    // The vertices and the texture's GL name are read only after prepare().
    node->prepare();
    EXPECT_EQ(material->textures[0]->glName, font->atlasTexture);
    float lowX = 1e9f, lowY = 1e9f, highX = -1e9f, highY = -1e9f;
    for (const Vec3f& p : node->getMesh()->positions) {
      lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
      lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
      EXPECT_FLOAT_EQ(p.z, 7);
    }
    EXPECT_NEAR(lowX, 5 + c.left, 0.15) << c.hAlign;
    EXPECT_NEAR(highX, 5 + c.left + 2, 0.15) << c.hAlign;
    EXPECT_NEAR(lowY, 6 + c.bottom, 0.15) << c.vAlign;
    EXPECT_NEAR(highY, 6 + c.bottom + 1, 0.15) << c.vAlign;
  }
  // The placement is the last argument, so the result takes its cell. A z of 7 shows that the
  // matrix was read first.
  ExtValue placedInPlace = callInPlace(classParam, "newText", {ExtValue("A"), ExtValue(1), ExtValue(1), placement});
  nodeOf(placedInPlace)->prepare();
  for (const Vec3f& p : static_cast<Tekst3D*>(nodeOf(placedInPlace))->getMesh()->positions) EXPECT_FLOAT_EQ(p.z, 7);
  // The number 2 is no matrix. The text is made all the same, just not moved, so its vertices stay
  // at z 0.
  ExtValue unplaced = call(classParam, "newText", {ExtValue("A"), ExtValue(1), ExtValue(1), ExtValue(2)});
  nodeOf(unplaced)->prepare();
  for (const Vec3f& p : static_cast<Tekst3D*>(nodeOf(unplaced))->getMesh()->positions) EXPECT_FLOAT_EQ(p.z, 0);
}

}  // namespace
