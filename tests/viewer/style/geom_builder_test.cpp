// tests/viewer/style/geom_builder_test.cpp - GeomBuilder: the node-building matrix and the node operations as style scripts use them.
#include "viewer/style/geom_builder.h"

#include "foundation/math/orient.h"
#include "script/classes/xyz_object.h"
#include "tests/script/compiled_script.h"
#include "tests/viewer/gl_test_window.h"
#include "foundation/containers/function_callback_node.h"
#include "script/vm_launch_code.h"
#include "script/zyloscript_compiler.h"
#include "viewer/style/material_object.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/ssg_node.h"
#include "viewer/style/vertex_builder.h"
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <plib/ssg.h>

namespace {

// Runs short script texts against a GeomBuilder, then checks from C++ what they did to its matrix,
// to the scene graph and to the objects around it. Most matrix and node tests use StyleScript,
// whose builder has no parent code; the environment tests put the builder over a parent with a
// compiler, because there the style's own functions are compiled and launched. Nodes pass between
// C++ and script through rootNode, currentNode and updatingNode, which keep their values from one
// run to the next. The last test draws the built graph and reads pixels back.
struct StyleScript {
  VMachine vm;
  GeomBuilder builder{nullptr, &vm, nullptr};
  CompiledScript script{{&builder.scriptObject(), &Pt3D_Ext::getStaticParam()}};
  ExtValue run(const char* text) { return script.run(text); }
  // The flat array holds the matrix row by row: the local axes start at 0, 4 and 8, and the
  // translation is the fourth row, at 12.
  Pt3D translation() const { return {builder.matrix[12], builder.matrix[13], builder.matrix[14]}; }
};

void expectTranslation(const StyleScript& s, Pt3D expected, const char* text) {
  EXPECT_DOUBLE_EQ(s.translation().x, expected.x) << text;
  EXPECT_DOUBLE_EQ(s.translation().y, expected.y) << text;
  EXPECT_DOUBLE_EQ(s.translation().z, expected.z) << text;
}

TEST(GeomBuilderMatrix, TranslationFollowsTheLocalAxes) {
  // A move is measured in local units and added to the translation, while a position replaces it.
  // In the third case the scale (0, 5, 5) turns the move (7, 1, 0) into (0, 5, 0), so (1, 2, 3)
  // becomes (1, 7, 3). The variants ending in 1 take an XYZ object, and a number or a string
  // leaves the matrix as it was.
  const struct {
    const char* text;
    Pt3D translation;
  } cases[] = {
      {"GeomBuilder.matrixReset(); GeomBuilder.matrixScale(2, 1, 1); GeomBuilder.matrixMove(1, 0, 0);", {2, 0, 0}},
      {"GeomBuilder.matrixReset(); GeomBuilder.matrixScale(2, 1, 1); GeomBuilder.matrixMove(1, 0, 0);"
       "GeomBuilder.matrixPosition(1, 2, 3);",
       {1, 2, 3}},
      {"GeomBuilder.matrixReset(); GeomBuilder.matrixMove(1, 2, 3); GeomBuilder.matrixScale(0, 5, 5);"
       "GeomBuilder.matrixMove(7, 1, 0);",
       {1, 7, 3}},
      {"GeomBuilder.matrixReset(); GeomBuilder.matrixMove(1, 0, 0); GeomBuilder.matrixMove1(5);", {1, 0, 0}},
      {"GeomBuilder.matrixReset(); GeomBuilder.matrixMove1(XYZ.new(1, 2, 3)); GeomBuilder.matrixMove1(XYZ.new(1, 0, 0));",
       {2, 2, 3}},
      {"GeomBuilder.matrixReset(); GeomBuilder.matrixPosition1(XYZ.new(4, 5, 6)); GeomBuilder.matrixPosition1(\"x\");",
       {4, 5, 6}},
  };
  for (const auto& c : cases) {
    StyleScript s;
    s.run(c.text);
    expectTranslation(s, c.translation, c.text);
  }
}

TEST(GeomBuilderMatrix, RotationsAreLocalAndKeepTheTranslation) {
  StyleScript s;
  s.run("GeomBuilder.matrixReset(); GeomBuilder.matrixScale(2, 3, 4); GeomBuilder.matrixPosition(5, 6, 7);");
  double before[16];
  std::copy(std::begin(s.builder.matrix), std::end(s.builder.matrix), before);
  // A rotation by zero angles must leave all sixteen elements alone, the scale of 2, 3, 4
  // included.
  s.run("GeomBuilder.matrixRotate(0, 0, 0);");
  for (int i = 0; i < 16; i++) EXPECT_DOUBLE_EQ(s.builder.matrix[i], before[i]) << i;

  // Unlike matrixRotate, matrixOrient replaces the axis rows: the earlier scale is gone and the
  // rows equal those of an Orient made from the same angles.
  s.run("GeomBuilder.matrixOrient(0.3, 0.2, 0.1);");
  const Orient o(Pt3D(0.3, 0.2, 0.1));
  const Pt3D* axes[3] = {&o.x, &o.y, &o.z};
  for (int r = 0; r < 3; r++) {
    EXPECT_DOUBLE_EQ(s.builder.matrix[4 * r], axes[r]->x) << r;
    EXPECT_DOUBLE_EQ(s.builder.matrix[4 * r + 1], axes[r]->y) << r;
    EXPECT_DOUBLE_EQ(s.builder.matrix[4 * r + 2], axes[r]->z) << r;
  }
  expectTranslation(s, {5, 6, 7}, "orient keeps the translation");

  // A quarter turn about z applied before the scale: moving along the new
  // local x goes along the old y, scaled by 3.
  s.run("GeomBuilder.matrixReset(); GeomBuilder.matrixScale(2, 3, 4); GeomBuilder.matrixRotate(0, 0, 1.5707963267948966);"
        "GeomBuilder.matrixMove(1, 0, 0);");
  const Orient quarter(Pt3D(0, 0, 1.5707963267948966));
  // The new local x is quarter.x seen in the old axes, so each component is multiplied by the
  // scale of its old axis. The x part is only nearly zero because the angle is a rounded number,
  // hence a tolerance instead of an exact comparison.
  EXPECT_NEAR(s.translation().x, 2 * quarter.x.x, 1e-12);
  EXPECT_NEAR(s.translation().y, 3 * quarter.x.y, 1e-12);
  // The length must be 3 whichever way Orient turns; the line before has already tied the sign to
  // Orient's.
  EXPECT_NEAR(std::abs(s.translation().y), 3, 1e-12);
  EXPECT_DOUBLE_EQ(s.translation().z, 0);
}

TEST(GeomBuilderNodes, NewNodesHangOnlyUnderBranches) {
  StyleScript s;
  ssgBranch* root = new ssgBranch;
  ssgVtxTable* leaf = new ssgVtxTable;
  s.builder.rootNode = SSGNode::makeValue(root);
  ExtValue leafValue = SSGNode::makeValue(leaf);
  // updatingNode serves here as a way to hand the leaf to the script text.
  s.builder.updatingNode = leafValue;

  // An unusable parent does not stop the creation: the transform is made, becomes currentNode and
  // hangs under nothing.
  s.run("GeomBuilder.addTransform(5);");
  ssgEntity* loose = SSGNode::nodeOf(s.builder.currentNode);
  ASSERT_NE(loose, nullptr);
  EXPECT_TRUE(loose->isAKindOf(ssgTypeTransform()));
  EXPECT_EQ(loose->getNumParents(), 0) << "a number is no parent";
  EXPECT_EQ(loose->getRef(), 1) << "held by currentNode alone";

  // This replaces currentNode, which held the one reference to the transform, so loose must not be
  // used from here on.
  s.run("GeomBuilder.addBranch(GeomBuilder.updatingNode);");
  EXPECT_EQ(SSGNode::nodeOf(s.builder.currentNode)->getNumParents(), 0) << "a leaf is no parent";
  EXPECT_EQ(leaf->getNumParents(), 0);

  // Each add call makes its new node the current one, so the second call nests the branch under
  // the transform that the first has just put under the root.
  s.run("GeomBuilder.addTransform(GeomBuilder.rootNode); GeomBuilder.addBranch(GeomBuilder.currentNode);");
  ASSERT_EQ(root->getNumKids(), 1);
  ssgEntity* transform = root->getKid(0);
  ASSERT_EQ(static_cast<ssgBranch*>(transform)->getNumKids(), 1);
  EXPECT_EQ(SSGNode::nodeOf(s.builder.currentNode), static_cast<ssgBranch*>(transform)->getKid(0));

  // add hangs an existing node under currentNode, which is the nested branch at this point. The
  // number is ignored, so the leaf ends with one parent.
  s.run("GeomBuilder.add(GeomBuilder.updatingNode); GeomBuilder.add(3);");
  EXPECT_EQ(leaf->getNumParents(), 1);
  s.builder.currentNode = leafValue;
  s.run("GeomBuilder.add(GeomBuilder.rootNode);");
  EXPECT_EQ(root->getNumParents(), 0) << "nothing is added under a leaf";
}

TEST(GeomBuilderNodes, SetMatrixReachesTransformsOnly) {
  StyleScript s;
  ssgTransform* transform = new ssgTransform;
  ssgBranch* branch = new ssgBranch;
  s.builder.rootNode = SSGNode::makeValue(transform);
  s.builder.currentNode = SSGNode::makeValue(branch);
  // The same matrix is offered to a transform, a plain branch and a number. The last two have no
  // matrix to read back, so for them the test has no more than the script running through the
  // calls.
  s.run("GeomBuilder.matrixReset(); GeomBuilder.matrixScale(2, 1, 1); GeomBuilder.matrixPosition(1, 2, 3);"
        "GeomBuilder.setMatrix(GeomBuilder.rootNode); GeomBuilder.setMatrix(GeomBuilder.currentNode);"
        "GeomBuilder.setMatrix(1);");
  sgMat4 m;
  transform->getTransform(m);
  // The rows match the builder's flat array, with the translation in row 3. The scene graph stores
  // floats, so the comparison is in float precision.
  EXPECT_FLOAT_EQ(m[0][0], 2);
  EXPECT_FLOAT_EQ(m[3][0], 1);
  EXPECT_FLOAT_EQ(m[3][1], 2);
  EXPECT_FLOAT_EQ(m[3][2], 3);
  EXPECT_FLOAT_EQ(m[3][3], 1);
}

TEST(GeomBuilderNodes, GetBranchByIndex) {
  StyleScript s;
  ssgBranch* branch = new ssgBranch;
  // The second kid is a transform, to show that a node derived from ssgBranch is returned as well.
  ssgBranch* kids[2] = {new ssgBranch, new ssgTransform};
  for (ssgBranch* k : kids) branch->addKid(k);
  s.builder.rootNode = SSGNode::makeValue(branch);
  // Two kinds of failure are told apart. An index outside 0 to 1 still gives a value of object
  // type, but with no node in it; a first argument that is no node gives a value that is not an
  // object at all.
  const struct {
    const char* text;
    ssgEntity* node;
    bool object;
  } cases[] = {
      {"return GeomBuilder.getBranch(GeomBuilder.rootNode, 0);", kids[0], true},
      {"return GeomBuilder.getBranch(GeomBuilder.rootNode, 1);", kids[1], true},
      {"return GeomBuilder.getBranch(GeomBuilder.rootNode, 2);", nullptr, true},
      {"return GeomBuilder.getBranch(GeomBuilder.rootNode, -1);", nullptr, true},
      {"return GeomBuilder.getBranch(7, 0);", nullptr, false},
  };
  for (const auto& c : cases) {
    ExtValue result = s.run(c.text);
    EXPECT_EQ(SSGNode::nodeOf(result), c.node) << c.text;
    EXPECT_EQ(result.getType() == TypeObject, c.object) << c.text;
  }
}

TEST(GeomBuilderNodes, ANodeAScriptNamesOutlivesItsRemovalFromTheGraph) {
  StyleScript s;
  ssgBranch* branch = new ssgBranch;
  ssgTransform* kid = new ssgTransform;
  branch->addKid(kid);
  s.builder.rootNode = SSGNode::makeValue(branch);
  ExtValue kept = s.run("return GeomBuilder.getBranch(GeomBuilder.rootNode, 0);");
  ASSERT_EQ(SSGNode::nodeOf(kept), kid);
  // Until now the branch and the script value each held the kid. Emptying the branch drops its
  // share and leaves the count at 1.
  branch->removeAllKids();
  EXPECT_EQ(kid->getRef(), 1) << "the script value's reference keeps it";
  // The detached node must also still work as a parent, not merely exist.
  s.builder.currentNode = kept;
  s.run("GeomBuilder.addTransform(GeomBuilder.currentNode);");
  EXPECT_EQ(kid->getNumKids(), 1);
}

// The style's code over a parent that compiles ZyloScript, as the simulator's does.
struct StyleEnvironment {
  // The body runs after all members are built, so the builder is constructed over a parent that
  // has no compiler yet; it can find one only when it looks later. The builder comes last because
  // it takes the addresses of parent and vm.
  StyleEnvironment() { parent.compiler = &compiler; }
  ZyloScriptCompiler compiler;
  VMCode parent;
  VMachine vm;
  GeomBuilder builder{&parent, &vm, nullptr};
};

TEST(GeomBuilderEnvironment, StyleScriptsSeeTheObjectsInOrder) {
  StyleEnvironment e;
  std::vector<std::string> names;
  for (const VMObjectRef& o : e.builder.code.getObjects()) names.push_back(o.object->getName());
  // The names are compared in order, so an object the builder gains must be entered here at the
  // place where it is registered, not just at the end.
  const std::vector<std::string> expected = {"GeomBuilder", "Part",     "Joint",         "Neuro",    "MechPart",
                                             "MechJoint",   "Loader",   "VertexBuilder", "Material", "GL",
                                             "Element",     "VisualModel", "Model",      "Creature", "Scene"};
  EXPECT_EQ(names, expected);
  EXPECT_STREQ(e.builder.code.name, "Visual style definition");

  // This is a second Param over the GL table, at another address than the builder's own, so
  // recognising it cannot depend on the pointer.
  Param sameName(GL::getParamTable(), nullptr);
  e.builder.addObject(&sameName);
  EXPECT_EQ(e.builder.code.getObjects().size(), expected.size()) << "a GL is visible already";
  Param other(Pt3D_Ext::getParamTable(), nullptr);
  e.builder.addObject(&other);
  EXPECT_EQ(e.builder.code.getObjects().size(), expected.size() + 1);
  // Removal has to undo exactly the one addition that was accepted, which brings the list back to
  // its first size.
  e.builder.removeObject(&other);
  EXPECT_EQ(e.builder.code.getObjects().size(), expected.size());
}

// Scene-level functions: "Scene" is the table the builder was made with,
// over the scene being built, and setRoot gives them their node.
struct TestScene {
  double width = 4;
};
// The first row names the class, the width row reaches the field by its offset in TestScene, and
// the row of nulls ends the table. The class calls itself TestScene, yet scripts say Scene, a name
// that does not come from this table.
constexpr ParamEntry testSceneTable[] = {
    {"TestScene", 1, 1, "TestScene", nullptr, 0, nullptr, nullptr, nullptr},
    {"width", 0, 0, "width", "f", offsetof(TestScene, width), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

TEST(GeomBuilderEnvironment, SceneFunctionsSeeTheSceneAndBuildUnderTheRoot) {
  ZyloScriptCompiler compiler;
  VMCode parent;
  parent.compiler = &compiler;
  VMachine vm;
  GeomBuilder builder{&parent, &vm, testSceneTable};
  TestScene scene;
  // The table alone describes the members; selecting an object gives Scene.width a place to read
  // its 4 from.
  builder.scene.select(&scene);
  builder.code.setSource(SString(
      "function world_build() { GeomBuilder.addTransform(GeomBuilder.currentNode); return Scene.width; }"));
  ssgBranch* root = new ssgBranch;
  // The test takes a reference of its own, so the root stays alive when the builder's script
  // values let go of it.
  root->ref();
  builder.setRoot(root);
  ASSERT_TRUE(builder.launches.runLaunch(builder.launches.namedLaunch(SString("world_build"))));
  // The function's return value, Scene.width, is read directly from the machine's stack after the
  // launch.
  EXPECT_DOUBLE_EQ(vm.stackCell(510)->getDouble(), 4);
  // The script adds under currentNode, so a kid of the root shows that setRoot has set currentNode
  // as well as rootNode.
  EXPECT_EQ(root->getNumKids(), 1);
  EXPECT_EQ(SSGNode::nodeOf(builder.rootNode), root);
  // The script values give up their references first, which leaves the test's own as the one that
  // ssgDeRefDelete releases.
  builder.rootNode = builder.currentNode = ExtValue();
  ssgDeRefDelete(root);
}

TEST(GeomBuilderEnvironment, TheScriptMemberIsTheStyleSourceItsFunctionsBuild) {
  StyleEnvironment e;
  // The parent 0 is no node, so the transform stays loose; the function hands it over by assigning
  // Element.node.
  const char* source = "function default_part_build() { GeomBuilder.addTransform(0); Element.node = GeomBuilder.currentNode; }";
  EXPECT_EQ(e.builder.scriptObject().setStringById("code", SString(source)) & PSET_CHANGED, PSET_CHANGED);
  EXPECT_STREQ(e.builder.scriptObject().getStringById("code").c_str(), source);
  // No function is written for blob, so the lookup falls back to the default one,
  // default_part_build.
  VMLaunchCode* build = e.builder.launches.variantLaunch(SString("blob"), SString("part"), "build");
  ASSERT_TRUE(e.builder.launches.runLaunch(build));
  // What the script assigned to Element.node is seen from C++ as updatingNode.
  ssgEntity* node = SSGNode::nodeOf(e.builder.updatingNode);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->isAKindOf(ssgTypeTransform()));
}

TEST(GeomBuilderEnvironment, RestyleAndTexturesMode) {
  StyleEnvironment e;
  int calls = 0;
  // The start value -1 differs from the expected 0, so the check on the argument cannot pass
  // unless the listener has written it.
  intptr_t argument = -1;
  // The callback is a lambda without captures, so it reaches the two counters through the pointer
  // passed along with it.
  struct Seen {
    int* calls;
    intptr_t* argument;
  } seen{&calls, &argument};
  e.builder.restyleListeners.add(new FunctionCallbackNode(
      [](void* d, intptr_t a) {
        ++*static_cast<Seen*>(d)->calls;
        *static_cast<Seen*>(d)->argument = a;
      },
      &seen));
  e.builder.restyle();
  EXPECT_EQ(e.builder.getGeneration(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(argument, 0);
  EXPECT_EQ(MaterialObject::currentTextureLoader, &e.builder.textures);
  e.builder.setTexturesMode(0);
  EXPECT_EQ(MaterialObject::texturesMode, 0);
  EXPECT_FALSE(e.builder.sprites.getShadowState()->isEnabled(GL_TEXTURE_2D));
  // texturesMode is shared by all builders and materials of the process, so it is set back to 1
  // for the tests that follow.
  e.builder.setTexturesMode(1);
}

// Two squares, left and right, each under its own placed transform:
// what a style's part build does.
TEST(GeomBuilderGL, TwoPlacedPartsDrawWhereTheirMatricesPutThem) {
  SSGLoaderExt::initSceneGraph();
  VMachine vm;
  GeomBuilder builder{nullptr, &vm, nullptr};
  VertexBuilder vertices;
  CompiledScript script{{&builder.scriptObject(), &vertices.scriptObject()}};
  ssgRoot* root = new ssgRoot;
  builder.rootNode = SSGNode::makeValue(root);
  // The positions are 4 * 0 - 2 = -2 and 4 * 1 - 2 = 2, and the scale halves the width of 4. The
  // squares therefore cover x from -3 to -1 and from 1 to 3, with z from -1 to 1 and a gap in the
  // middle. matrixReset keeps the second part from inheriting the first one's matrix.
  script.run(
      "var i;"
      "for (i = 0; i < 2; i++) {"
      "  GeomBuilder.addTransform(GeomBuilder.rootNode);"
      "  GeomBuilder.matrixReset(); GeomBuilder.matrixScale(0.5, 1, 1); GeomBuilder.matrixPosition(4 * i - 2, 0, 0);"
      "  GeomBuilder.setMatrix(GeomBuilder.currentNode);"
      "  VertexBuilder.newQuads(); VertexBuilder.twosided = 1;"
      "  VertexBuilder.addVertex(-2, 0, -1); VertexBuilder.addVertex(2, 0, -1);"
      "  VertexBuilder.addVertex(2, 0, 1); VertexBuilder.addVertex(-2, 0, 1);"
      "  GeomBuilder.add(VertexBuilder.node);"
      "}");
  ASSERT_EQ(root->getNumKids(), 2);
  glViewport(0, 0, viewertest::SIZE, viewertest::SIZE);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The half width of 0.5 at distance 1 grows to 5 at distance 10, where the squares stand as seen
  // from the eye at y = -10.
  ssgSetFrustum(-0.5f, 0.5f, -0.5f, 0.5f, 1, 100);
  const sgVec3 eye = {0, -10, 0}, centre = {0, 0, 0};
  ssgSetCameraLookAt(eye, centre);
  glDisable(GL_LIGHTING);
  ssgCullAndDraw(root);
  const int middle = viewertest::SIZE / 2, offset = 13;  // 2 of the 5 visible at the squares' distance
  // With 13 pixels for 2 units, a unit takes about 6.5 pixels. Going 5 pixels further out reaches
  // about 2.8, still inside the edge at 3, and 8 pixels reach about 3.2, outside it. The middle
  // lies in the gap, and 10 pixels up is about 1.5, above the edge at 1.
  const struct {
    int x, y;
    bool covered;
  } cases[] = {
      {middle - offset, middle, true},       {middle + offset, middle, true},
      {middle - offset - 5, middle, true},   {middle, middle, false},
      {middle - offset - 8, middle, false},  {middle - offset, middle + 10, false},
  };
  for (const auto& c : cases) {
    viewertest::Pixel p = viewertest::readPixel(c.x, c.y);
    // The clear colour has no red, so red above 128 means that a square was drawn there.
    EXPECT_EQ(p.r > 128, c.covered) << c.x << "," << c.y << " the background is green";
  }
  builder.rootNode = ExtValue();
  builder.currentNode = ExtValue();
}

}  // namespace
