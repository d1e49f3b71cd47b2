// tests/desktop/scene/inode3d_test.cpp - the scene tree's edits, searches, properties, layer bits, cached matrices and bounds, and cloning.
#include "desktop/scene/inode3d.h"

#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A leaf with a sphere of its own.
class Ball : public INode3D {
 public:
  Ball(float r, const Vec3f& at = {}) : radius(r) { setPosition(at); }
  // Counting the calls lets a test tell a sphere computed anew from one served out of the cache.
  void computeBounds() override {
    computed++;
    bounds = {{0, 0, 0}, radius};
  }
  float radius;
  int computed = 0;
};

// The node is on the heap because it is meant to be handed to a parent. Apart from one deliberate
// delete, the tests here do not delete such nodes themselves.
INode3D* named(const char* name) {
  auto* n = new INode3D;
  n->name = name;
  return n;
}

// The two spheres reach from x = -1 to x = 5, so the smallest one around both has its centre at 2
// and radius 3.
TEST(INode3DBounds, TheParentSphereHoldsTheChildSpheres) {
  INode3D parent;
  parent.addChild(new Ball(1, {0, 0, 0}));
  parent.addChild(new Ball(1, {4, 0, 0}));
  const BoundingSphere& s = parent.getBounds();
  EXPECT_FLOAT_EQ(s.centre.x, 2);
  EXPECT_FLOAT_EQ(s.centre.y, 0);
  EXPECT_FLOAT_EQ(s.radius, 3);
}

TEST(INode3DBounds, ScaledUncountedAndEmptyChildren) {
  INode3D scaledParent;
  auto* scaled = new Ball(1);
  scaled->setScale({10, 10, 10});
  scaledParent.addChild(scaled);
  EXPECT_FLOAT_EQ(scaledParent.getBounds().radius, 1) << "a child's scale does not widen its sphere";

  INode3D empty;
  EXPECT_FLOAT_EQ(empty.getBounds().radius, 0);

  // Had either child counted, the sphere would have left the origin: one is at x = 9 with radius
  // 5, the other at x = 3 with radius 0.
  INode3D skipped;
  auto* unculled = new Ball(5, {9, 0, 0});
  unculled->noCull = true;
  skipped.addChild(unculled);
  skipped.addChild(new Ball(0, {3, 0, 0}));
  EXPECT_FLOAT_EQ(skipped.getBounds().radius, 0) << "noCull and radius-0 children take no part";
  EXPECT_FLOAT_EQ(skipped.getBounds().centre.x, 0);
}

// The first group of reads fills the cached matrices and spheres. Without it the later checks
// would prove nothing, as there would be no old value to be served by mistake.
TEST(INode3DBounds, AMoveReachesDescendantsAndAncestorsOnTheNextRequest) {
  INode3D root;
  auto* middle = new INode3D;
  auto* leaf = new Ball(1, {1, 0, 0});
  root.addChild(middle);
  middle->addChild(leaf);
  EXPECT_FLOAT_EQ(leaf->worldMatrix().getTranslation().x, 1);
  EXPECT_FLOAT_EQ(root.getBounds().centre.x, 1);
  EXPECT_FLOAT_EQ(leaf->getWorldBounds().centre.x, 1);

  // Only the middle node is moved. The leaf below must come out at 10 + 1 = 11 and the root above
  // must shift its sphere to the same place, though neither was called. The inverse matrix is
  // cached as well, so it is checked too.
  middle->setPosition({10, 0, 0});
  EXPECT_FLOAT_EQ(leaf->worldMatrix().getTranslation().x, 11);
  EXPECT_FLOAT_EQ(leaf->getWorldBounds().centre.x, 11);
  EXPECT_FLOAT_EQ(root.getBounds().centre.x, 11);
  EXPECT_FLOAT_EQ(root.getWorldBounds().centre.x, 11);
  EXPECT_FLOAT_EQ(leaf->inverseWorldMatrix().getTranslation().x, -11);

  // A leaf's own sphere is in its own frame, so a parent's move cannot change it. Only the spheres
  // and matrices that depend on the move are worked out again.
  const int before = leaf->computed;
  middle->setPosition({20, 0, 0});
  root.getBounds();
  EXPECT_EQ(leaf->computed, before) << "a moved parent keeps the leaf's own sphere";
  // The radius is a plain field that the node cannot watch, so whoever changes it has to call
  // invalidateBounds(). The call must reach the ancestors too: the root, with this one ball below
  // it, then has radius 2.
  leaf->radius = 2;
  leaf->invalidateBounds();
  EXPECT_FLOAT_EQ(root.getBounds().radius, 2);
}

// Each case starts from the children "ab" and edits in the node n. The result is read back as a
// string of names, so a lost or doubled child fails the test as surely as a wrong order.
TEST(INode3DTree, EditsPlaceChildrenWhereTheyBelong) {
  struct Case {
    const char* what;
    void (*edit)(INode3D& parent, INode3D* a, INode3D* b, INode3D* added);
    const char* order;
  };
  // An index past the end appends. A reference node that is not a child does not make the
  // insertion fail: insertBefore() then puts the node last and insertAfter() puts it first.
  const Case cases[] = {
      {"append", [](INode3D& p, INode3D*, INode3D*, INode3D* n) { p.addChild(n); }, "abn"},
      {"at 0", [](INode3D& p, INode3D*, INode3D*, INode3D* n) { p.addChild(n, 0); }, "nab"},
      {"past the end", [](INode3D& p, INode3D*, INode3D*, INode3D* n) { p.addChild(n, 7); }, "abn"},
      {"before b", [](INode3D& p, INode3D*, INode3D* b, INode3D* n) { p.insertBefore(n, b); }, "anb"},
      {"after a", [](INode3D& p, INode3D* a, INode3D*, INode3D* n) { p.insertAfter(n, a); }, "anb"},
      {"before a stranger", [](INode3D& p, INode3D*, INode3D*, INode3D* n) { p.insertBefore(n, nullptr); }, "abn"},
      {"after a stranger", [](INode3D& p, INode3D*, INode3D*, INode3D* n) { p.insertAfter(n, nullptr); }, "nab"},
      {"moved within", [](INode3D& p, INode3D* a, INode3D*, INode3D* n) {
         // After this line the order is "abn". Adding a, which is already a child, takes it from
         // its old place and appends it, giving "bna" and not a second entry.
         p.addChild(n);
         p.addChild(a);
       }, "bna"},
  };
  for (const Case& c : cases) {
    INode3D parent;
    INode3D* a = named("a");
    INode3D* b = named("b");
    parent.addChild(a);
    parent.addChild(b);
    INode3D* n = named("n");
    c.edit(parent, a, b, n);
    std::string order;
    for (int i = 0; i < parent.childCount(); i++) order += parent.getChild(i)->name;
    EXPECT_EQ(order, c.order) << c.what;
    EXPECT_EQ(n->getParent(), &parent) << c.what;
  }
}

// Three ways to close a loop are tried: the ancestor two levels up, the node itself and the direct
// parent. Each attempt returns false and logs one error.
TEST(INode3DTree, ANodeCannotBecomeItsOwnDescendant) {
  INode3D root;
  INode3D* child = named("child");
  INode3D* grandchild = named("grandchild");
  root.addChild(child);
  child->addChild(grandchild);
  LogCapture log;
  EXPECT_FALSE(grandchild->addChild(&root));
  EXPECT_FALSE(child->addChild(child));
  EXPECT_FALSE(grandchild->addChild(child));
  EXPECT_EQ(log.entries().size(), 3u);
  EXPECT_TRUE(log.has("INode3D", "addChild", LOG_ERROR));
  // The check has to come before the child is taken from its old parent. Otherwise the refused
  // call would leave it with no parent at all.
  EXPECT_EQ(child->getParent(), &root) << "the tree is as it was";
  EXPECT_EQ(grandchild->childCount(), 0);
}

TEST(INode3DTree, RemovedChildrenAreHandedBackAndDeletedOnesLeave) {
  INode3D root;
  INode3D* a = named("a");
  root.addChild(a);
  // Removal only detaches: the node stays alive with a null parent and belongs to the caller, who
  // may add it again, as is done below, or delete it.
  root.removeChild(a);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(root.childCount(), 0);
  root.removeChild(a);  // no child: nothing happens
  root.addChild(a);
  INode3D* b = named("b");
  root.addChild(b);
  delete a;  // deleted while attached: the parent must not keep it
  ASSERT_EQ(root.childCount(), 1);
  EXPECT_EQ(root.getChild(0), b);
  // An index outside the children, on either side, gives null and is not an error.
  EXPECT_EQ(root.getChild(1), nullptr);
  EXPECT_EQ(root.getChild(-1), nullptr);
  EXPECT_EQ(root.indexOfChild(a), -1);
}

// The whole subtree of the first child is searched before the second child is looked at, so the
// deeper "leg" wins. Without recursion only direct children are compared, and the second one is
// found.
TEST(INode3DTree, FindChildSearchesDepthFirst) {
  INode3D root;
  INode3D* first = named("first");
  INode3D* deepLeg = named("leg");
  root.addChild(first);
  first->addChild(deepLeg);
  INode3D* secondLeg = named("leg");
  root.addChild(secondLeg);
  EXPECT_EQ(root.findChild("leg", true), deepLeg);
  EXPECT_EQ(root.findChild("leg", false), secondLeg);
  EXPECT_EQ(root.findChild("arm", true), nullptr);
}

// Keys are compared whole, so "b" does not find "ab=2". Spaces are not trimmed: the third item's
// key is " c", and "c" finds nothing. An item with an empty value and a missing item both read as
// an empty string, so a caller cannot tell them apart.
TEST(INode3DTree, PropertiesAreReadAsCommaSeparatedItems) {
  INode3D node;
  node.properties = "a=1,ab=2, c=3,d=";
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {{"a", "1"}, {"ab", "2"}, {"b", ""}, {"c", ""}, {" c", "3"}, {"d", ""}, {"x", ""}};
  for (const Case& c : cases) EXPECT_EQ(node.getProperty(c.key), c.value) << c.key;
}

TEST(INode3DTree, LayerBitsChangeOneNodeOrTheSubtree) {
  INode3D root;
  INode3D* child = named("child");
  root.addChild(child);
  // A new node has flags 1. Adding 16 gives 1 + 16 = 17 on the root alone, because the second
  // argument leaves the subtree out.
  root.addFlags(16, false);
  EXPECT_EQ(root.flags, 17u);
  EXPECT_EQ(child->flags, 1u);
  root.addFlags(8, true);
  EXPECT_EQ(child->flags, 9u);
  // The root stood at 17 + 8 = 25 and the child at 9. Clearing bit 1 on both leaves 24 and 8.
  root.clearFlags(1, true);
  EXPECT_EQ(root.flags, 24u);
  EXPECT_EQ(child->flags, 8u);
  // setFlags() replaces the bits and does not add to them, so the child's 8 is gone.
  root.setFlags(32, true);
  EXPECT_EQ(child->flags, 32u);
}

// The setters do not all keep what was set before. A rotation leaves the position alone but a
// scale drops it, so code that needs both has to set the scale first and the position after it.
TEST(INode3DTransform, SettersComposeAsDocumented) {
  INode3D node;
  node.setPositionAndRotation({1, 2, 3}, {0, float(M_PI / 2), 0});
  const Vec3f x = node.localMatrix().transformVector({1, 0, 0});
  EXPECT_NEAR(x.z, -1, 1e-6) << "a quarter turn about y takes x to −z";
  EXPECT_FLOAT_EQ(node.getPosition().y, 2);

  node.setRotationAngles({0, 0, float(M_PI / 2)});
  EXPECT_NEAR(node.localMatrix().transformVector({1, 0, 0}).y, 1, 1e-6);
  EXPECT_FLOAT_EQ(node.getPosition().z, 3) << "rotation keeps the translation";

  node.setScale({2, 3, 4});
  EXPECT_FLOAT_EQ(node.localMatrix().transformPoint({1, 1, 1}).z, 4);
  EXPECT_FLOAT_EQ(node.getPosition().x, 0) << "scale drops the translation";
}

// The reference node's own transform is left out. Relative to a, b is at 1; relative to the root
// it is at 1 + 10 = 11, without the root's 100; up to the top it is 1 + 10 + 100 = 111.
TEST(INode3DTransform, MatrixRelativeToMultipliesFromBelowTheReference) {
  INode3D root;
  INode3D* a = named("a");
  INode3D* b = named("b");
  root.setPosition({100, 0, 0});
  root.addChild(a);
  a->addChild(b);
  a->setPosition({10, 0, 0});
  b->setPosition({1, 0, 0});
  Matrix4 m;
  b->matrixRelativeTo(a, m);
  EXPECT_FLOAT_EQ(m.getTranslation().x, 1);
  b->matrixRelativeTo(&root, m);
  EXPECT_FLOAT_EQ(m.getTranslation().x, 11);
  b->matrixRelativeTo(nullptr, m);
  EXPECT_FLOAT_EQ(m.getTranslation().x, 111) << "no ancestor given: up to the top";
}

TEST(INode3DClone, CopiesStructureAndTransformButNotSwitches) {
  INode3D root;
  root.name = "root";
  root.properties = "k=v";
  // Every switch is set away from its default, so that the copy's defaults below cannot be
  // mistaken for copied values.
  root.transparent = true;
  root.visible = false;
  root.noCull = true;
  root.flags = 16;
  root.setPosition({1, 2, 3});
  INode3D* child = named("child");
  root.addChild(child);

  // The clone table is shared by all nodes and clone() does not empty it. It is cleared before the
  // copy, to drop older entries, and again at the end, so that no pointers to these nodes stay
  // behind.
  INode3D::clearCloneTable();
  std::unique_ptr<INode3D> copy(root.clone());
  EXPECT_EQ(copy->name, "root");
  EXPECT_EQ(copy->getProperty("k"), "v");
  EXPECT_TRUE(copy->visible);
  EXPECT_FALSE(copy->transparent);
  EXPECT_FALSE(copy->noCull);
  EXPECT_EQ(copy->flags, 1u);
  EXPECT_FLOAT_EQ(copy->worldMatrix().getTranslation().z, 3);
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_EQ(copy->getChild(0)->name, "child");
  EXPECT_EQ(INode3D::findClone(&root), copy.get());
  EXPECT_EQ(INode3D::findClone(child), copy->getChild(0));
  // The table leads from an original to its copy and not back.
  EXPECT_EQ(INode3D::findClone(copy.get()), nullptr);
  INode3D::clearCloneTable();
  EXPECT_EQ(INode3D::findClone(&root), nullptr);
}

// A copy of a whole tree never takes what an earlier copy left in the table, and leaves none behind.
TEST(INode3DClone, ACopyOfAWholeTreeStartsAndEndsWithAnEmptyCloneTable) {
  INode3D root, stale, earlierCopy;
  root.addChild(named("child"));
  // This entry stands for one left by an earlier clone(). It must be gone after the copy, as must
  // the entries of this copy itself. That sets cloneTree() apart from clone(), whose entries can
  // still be looked up afterwards.
  INode3D::registerClone(&stale, &earlierCopy);
  std::unique_ptr<INode3D> copy(root.cloneTree());
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_EQ(INode3D::findClone(&stale), nullptr);
  EXPECT_EQ(INode3D::findClone(&root), nullptr);
  EXPECT_EQ(INode3D::findClone(root.getChild(0)), nullptr);
}

// The nearest mark up the tree decides what scripts may change; a tree they own is theirs.
TEST(INode3DTree, ScriptAccessFollowsTheNearestMark) {
  using Access = INode3D::ScriptAccess;
  // One chain runs programRoot, open, inOpen, closed, inClosed, so two marks lie on the same path
  // and the nearer one must win.
  INode3D programRoot;
  auto* open = new INode3D;
  auto* inOpen = new INode3D;
  auto* closed = new INode3D;
  auto* inClosed = new INode3D;
  open->childrenAccess = Access::OPEN;
  closed->childrenAccess = Access::CLOSED;
  programRoot.addChild(open);
  open->addChild(inOpen);
  inOpen->addChild(closed);
  closed->addChild(inClosed);
  INode3D scriptRoot;
  // Ownership is set on the root only, and its child must take it from there.
  scriptRoot.ownedByScripts = true;
  auto* scriptChild = new INode3D;
  scriptRoot.addChild(scriptChild);
  struct Case {
    const INode3D* node;
    // The two answers are linked. A node with a parent is movable exactly when that parent's
    // children are open, so a closed node under an open one can move though its own children
    // cannot. For the two roots both answers are the same.
    bool childrenOpen, movable;
    const char* note;
  };
  const Case cases[] = {
      {&programRoot, false, false, "a root nobody marked is the program's"},
      {open, true, false, "an open node is still the program's to keep"},
      {inOpen, true, true, "below an open node"},
      {closed, false, true, "a closed node in the open part moves whole"},
      {inClosed, false, false, "below a closed node"},
      {&scriptRoot, true, true, "a root the scripts own"},
      {scriptChild, true, true, "below it"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.node->childrenOpenToScripts(), c.childrenOpen) << c.note;
    EXPECT_EQ(c.node->movableByScripts(), c.movable) << c.note;
  }
}

}  // namespace
