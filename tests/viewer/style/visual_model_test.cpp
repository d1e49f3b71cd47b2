// tests/viewer/style/visual_model_test.cpp - VisualModel: which style functions build and update a creature's geometry, and what they see.
#include "viewer/style/visual_model.h"

#include "foundation/param/param_entry.h"
#include "model/geno.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/part.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/population/creature.h"
#include "tests/viewer/style/script_trace.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/ssg_node.h"
#include "viewer/style/ssg_zylo_object.h"
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <plib/ssg.h>

namespace {

using Lines = std::vector<std::string>;

// Each test makes a creature, sets style source on the builder and compares the lines that the
// style functions add through Trace. Since the order of those lines is the order of the calls, the
// tests check which functions ran, how often and in what sequence.
class VisualModelStyle : public ::testing::Test {
 protected:
  VisualModelStyle() {
    parent.compiler = &compiler;
    // Makes the Trace object known to style code; without it the Trace.add calls in the tests'
    // sources would have nothing to reach.
    builder.addObject(&trace.object());
  }
  // A creature of the f0 text, without a brain.
  std::unique_ptr<Creature> creature(const std::string& f0) {
    // The //0 line put in front names the genotype format, so the tests can pass bare f0 lines.
    auto c = std::make_unique<Creature>(config, Geno(SString(("//0\n" + f0).c_str())), false, nullptr, true, 0);
    // This is EXPECT and not ASSERT because a function that returns a value cannot use ASSERT. A
    // bad genotype is therefore reported with its text and the test runs on.
    EXPECT_TRUE(c->isValid()) << f0;
    return c;
  }
  // This sets only the source text. For a visual model that is already built, builder.restyle()
  // has to follow, as in the restyle test below.
  void style(const std::string& source) { builder.code.setSource(SString(source.c_str())); }
  // What the next update ran.
  Lines update(VisualModel& vm) {
    // Earlier lines are dropped first, so an empty result means that this update ran no tracing
    // function.
    trace.lines.clear();
    vm.update();
    return trace.lines;
  }

  // Stands before config, which is given its address: members are destroyed in reverse order, so
  // the factory outlives the config.
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  ZyloScriptCompiler compiler;
  VMCode parent;
  VMachine vm;
  // Stands after parent and vm for the same reason, as it is given the addresses of both.
  GeomBuilder builder{&parent, &vm, nullptr};
  ScriptTrace trace;
};

// Style functions that name themselves.
std::string tracing(const std::vector<std::string>& names) {
  std::string source;
  for (const std::string& n : names) source += "function " + n + "() { Trace.add(\"" + n + "\"); }\n";
  return source;
}

TEST_F(VisualModelStyle, EachElementRunsTheMostSpecificBuildTheStyleDefines) {
  // The model's style loses words from the front: green_food tries green_food_part_build,
  // food_part_build, then default_part_build, and green_part_build is never a candidate. With food
  // on the model and green_part on the part the order is food_green_part_build, food_part_build,
  // default_green_part_build, default_part_build, so the model's style outranks the part's. A
  // style given to the constructor replaces the genotype's: blob wins over food.
  const struct {
    const char* f0;
    const char* override;
    std::vector<std::string> defined;
    const char* ran;  // the part's build, or "" for none
  } cases[] = {
      {"m:Vstyle=green_food\np:\n", "", {"green_food_part_build", "food_part_build", "default_part_build"},
       "green_food_part_build"},
      {"m:Vstyle=green_food\np:\n", "", {"food_part_build", "default_part_build"}, "food_part_build"},
      {"m:Vstyle=green_food\np:\n", "", {"default_part_build", "green_part_build"}, "default_part_build"},
      {"m:Vstyle=food\np:Vstyle=green_part\n", "", {"food_green_part_build", "food_part_build"},
       "food_green_part_build"},
      {"m:Vstyle=food\np:Vstyle=green_part\n", "", {"food_part_build", "default_green_part_build"},
       "food_part_build"},
      {"m:Vstyle=food\np:Vstyle=green_part\n", "", {"default_green_part_build", "default_part_build"},
       "default_green_part_build"},
      {"m:Vstyle=food\np:Vstyle=green_part\n", "", {"default_part_build"}, "default_part_build"},
      {"p:\n", "", {"food_part_build", "part_build"}, ""},
      {"m:Vstyle=food\np:\n", "blob(size=2)", {"food_part_build", "blob_part_build"}, "blob_part_build"},
  };
  for (const auto& c : cases) {
    auto body = creature(c.f0);
    style(tracing(c.defined));
    VisualModel visual(builder, body->getModel(), SString(c.override));
    const Lines ran = update(visual);
    // The first character decides: an empty text expects no lines at all, which differs from a
    // list that holds one empty line.
    EXPECT_EQ(ran, *c.ran ? Lines{c.ran} : Lines{}) << c.f0 << " " << c.override;
  }
}

TEST_F(VisualModelStyle, BuildsTheModelThenPartsJointsAndNeuronsOnTheirAnchors) {
  // Two parts, one joint and four neurons: one on part 1, two on joint 0 and one attached to
  // nothing. The last has no anchor, so only three neuro lines are expected below.
  auto body = creature(
      "p:\np:2\nj:0,1\nn:p=1\nn:j=0, d=\"|:p=0.25,r=1\"\nn:j=0\nn:\n");
  // The part and joint builds leave their node in Element.node. That is the node nodeOf returns
  // later and the one under which the neurons are added, while the neuro build starts from
  // GeomBuilder.currentNode and so shows where the builder has placed it.
  style(
      "function default_model_build() { Trace.add(\"model \" + VisualModel.style); }\n"
      "function default_part_build() {\n"
      "  Element.usePart(); Element.useMechPart(); Element.useCreature();\n"
      "  Trace.add(\"part \" + Element.refno + \" \" + Part.x + \" \" + MechPart.x + \" \" + Creature.name);\n"
      "  Element.shadow = Element.refno + 2;\n"
      "  GeomBuilder.addTransform(GeomBuilder.rootNode); Element.node = GeomBuilder.currentNode;\n"
      "}\n"
      "function default_joint_build() {\n"
      "  Element.useJoint(); Trace.add(\"joint \" + Element.refno + \" \" + Joint.p2);\n"
      "  GeomBuilder.addBranch(GeomBuilder.rootNode); Element.node = GeomBuilder.currentNode;\n"
      "}\n"
      "function default_neuro_build() {\n"
      "  Trace.add(\"neuro \" + Element.refno); GeomBuilder.addTransform(GeomBuilder.currentNode);\n"
      "}\n");
  // Moves the physical part away from the model's part, so the trace can tell the two views apart:
  // part 1 gives Part.x 2.0 and MechPart.x 7.0.
  body->getBody()->getPart(1)->pos.x = 7;
  VisualModel visual(builder, body->getModel(), SString());
  const std::string name = body->getGeno().getName().c_str();
  // Neurons have to come last, since they hang on nodes that the part and joint builds create.
  EXPECT_EQ(update(visual), (Lines{"model default", "part 0 0.0 0.0 " + name, "part 1 2.0 7.0 " + name, "joint 0 1",
                                   "neuro 0", "neuro 1", "neuro 2"}));
  // The part build sets shadow to refno + 2, so part 1 has 3. The joint build does not touch it.
  EXPECT_FLOAT_EQ(visual.getPartShadow(1), 3);
  EXPECT_FLOAT_EQ(visual.getJointShadow(0), 1) << "what the build left is the default";

  Model& model = body->getModel();
  ssgZyloObject* root = visual.getRoot();
  // Two part transforms and one joint branch. The neurons' transforms are not counted because they
  // sit one level lower. This is an ASSERT since the getKid calls below need all three to exist.
  ASSERT_EQ(root->getNumKids(), 3);
  ASSERT_EQ(VisualModel::nodeOf(*model.getPart(0)), root->getKid(0));
  ASSERT_EQ(VisualModel::nodeOf(*model.getJoint(0)), root->getKid(2));
  // There are three neurons with an anchor and three nodes, so exactly one child on each also
  // shows that no two neurons landed on the same node.
  const struct {
    ssgEntity* anchor;
    const char* note;
  } anchors[] = {
      {root->getKid(1), "a Part's neuron hangs on the Part"},
      {root->getKid(0), "a bend muscle hangs on the Joint's first Part"},
      {root->getKid(2), "another Joint's neuron on the Joint"},
  };
  for (const auto& a : anchors) EXPECT_EQ(a.anchor->getNumKids(), 1) << a.note;
  EXPECT_EQ(VisualModel::of(*body->getBody()), &visual);
}

TEST_F(VisualModelStyle, WithoutShownNeuronsNoNeuronBuildRuns) {
  auto body = creature("p:\nn:p=0\n");
  style(tracing({"default_part_build", "default_neuro_build"}));
  // Set before the first update, which is when the builds run. The neuron has part 0 as its
  // anchor, so this switch is the only thing that keeps its build from running.
  builder.showNeurons = false;
  VisualModel visual(builder, body->getModel(), SString());
  EXPECT_EQ(update(visual), Lines{"default_part_build"});
}

TEST_F(VisualModelStyle, UpdatesRunOncePerMoveOfTheBodyOnTheirOwnNodes) {
  auto body = creature("p:\np:1\nj:0,1\n");
  // The build returns early for part 1, which leaves it without a node, and an element without a
  // node gets no update call. The part update places its node at refno + 5, so part 0 goes to x =
  // 5.
  style(
      "function default_model_update() { Trace.add(\"model\"); }\n"
      "function default_part_build() {\n"
      "  if (Element.refno == 1) return;\n"
      "  GeomBuilder.addTransform(GeomBuilder.rootNode); Element.node = GeomBuilder.currentNode;\n"
      "}\n"
      "function default_part_update() {\n"
      "  GeomBuilder.matrixReset(); GeomBuilder.matrixPosition(Element.refno + 5, 0, 0);\n"
      "  GeomBuilder.setMatrix(Element.node); Trace.add(\"part \" + Element.refno);\n"
      "}\n"
      "function default_joint_build() { GeomBuilder.addTransform(0); Element.node = GeomBuilder.currentNode; }\n"
      "function default_joint_update() { Trace.add(\"joint \" + Element.refno); }\n");
  VisualModel visual(builder, body->getModel(), SString());
  // Part 1 left no node; the joint's node hangs nowhere but stays while the model lives.
  EXPECT_EQ(update(visual), (Lines{"model", "part 0", "joint 0"}));
  EXPECT_EQ(VisualModel::nodeOf(*body->getModel().getJoint(0))->getRef(), 1) << "held by the visual model alone";
  EXPECT_EQ(update(visual), Lines{}) << "the body did not move";
  // A move of the body is what makes the update functions run again; calling update() by itself
  // does not.
  body->getBody()->move(Pt3D(1, 0, 0));
  EXPECT_EQ(update(visual), (Lines{"model", "part 0", "joint 0"}));
  sgMat4 m;
  // Child 0 is part 0's node, made by addTransform, which is why the cast holds. Row 3 of an
  // sgMat4 is the translation.
  static_cast<ssgTransform*>(visual.getRoot()->getKid(0))->getTransform(m);
  EXPECT_FLOAT_EQ(m[3][0], 5) << "the update reached the part's node";
}

TEST_F(VisualModelStyle, ARestyleRebuildsAtTheNextUpdate) {
  auto body = creature("p:\np:1\nj:0,1\n");
  style(
      "function default_part_build() {\n"
      "  GeomBuilder.addTransform(GeomBuilder.rootNode); Element.node = GeomBuilder.currentNode; Trace.add(\"build\");\n"
      "}\n");
  VisualModel visual(builder, body->getModel(), SString());
  EXPECT_EQ(update(visual), (Lines{"build", "build"}));
  EXPECT_EQ(visual.getRoot()->getNumKids(), 2);
  // Only asks for a rebuild: the old nodes are replaced in the next update(). The child count of 2
  // afterwards, and not 4, shows that the new geometry does not pile up on the old.
  builder.restyle();
  body->getBody()->move(Pt3D(1, 0, 0));
  EXPECT_EQ(update(visual), (Lines{"build", "build"}));
  EXPECT_EQ(visual.getRoot()->getNumKids(), 2) << "the old geometry is gone";

  // A style without a part build leaves no node of the last build reachable.
  ssgEntity* old = VisualModel::nodeOf(*body->getModel().getPart(0));
  // Shows that the part had a node before the style changed, so that the null found at the end is
  // the result of the rebuild.
  ASSERT_NE(old, nullptr);
  style("function default_model_build() {}\n");
  // This time the body does not move before the update, so the restyle alone must be enough to
  // trigger the rebuild.
  builder.restyle();
  EXPECT_EQ(update(visual), Lines{});
  EXPECT_EQ(visual.getRoot()->getNumKids(), 0);
  EXPECT_EQ(VisualModel::nodeOf(*body->getModel().getPart(0)), nullptr);
}

TEST_F(VisualModelStyle, AGoneModelLeavesTheStyleViewsEmpty) {
  auto body = creature("p:\n");
  style("function default_part_build() { Element.usePart(); Element.useMechPart(); Element.useCreature(); }\n");
  // Held by pointer so that it can be destroyed while the body and the builder are still alive.
  auto visual = std::make_unique<VisualModel>(builder, body->getModel(), SString());
  visual->update();
  // The views keep their selection after update() returns, so they still point at this model's
  // part and creature here.
  ASSERT_EQ(builder.element.part.getSelected(), body->getModel().getPart(0));
  ASSERT_EQ(builder.element.creature.getSelected(), body.get());
  // Destroying the visual model has to clear those selections, or the builder, which lives on,
  // would keep pointers to objects that may go next.
  visual.reset();
  for (Param* view : {&builder.element.part, &builder.element.mechPart, &builder.element.creature,
                      &builder.element.visualModel})
    EXPECT_EQ(view->getSelected(), nullptr) << view->getName();
  EXPECT_EQ(builder.element.getCurrent(), nullptr);
}

TEST_F(VisualModelStyle, StyleTextGivesNameArgumentsAndSingleArguments) {
  const struct {
    const char* override;
    const char* seen;
  } cases[] = {
      {"blob(size=2,c=1)", "blob|size=2,c=1|1|"},
      {"blob(size=2", "blob|size=2||"},
      {"", "default|||"},
  };
  // The trace line is style, args, argument c and argument x, joined by bars. For blob(size=2,c=1)
  // that is blob, then size=2,c=1, then 1, then nothing, because an argument that was not given
  // reads as empty text. A missing closing bracket still leaves the arguments readable.
  style(
      "function blob_model_build() { default_model_build(); }\n"
      "function default_model_build() {\n"
      "  Trace.add(VisualModel.style + \"|\" + VisualModel.args + \"|\" + VisualModel.getArg(\"c\") + \"|\" +\n"
      "            VisualModel.getArg(\"x\"));\n"
      "}\n");
  for (const auto& c : cases) {
    auto body = creature("p:\n");
    VisualModel visual(builder, body->getModel(), SString(c.override));
    EXPECT_EQ(update(visual), Lines{c.seen}) << c.override;
  }
}

TEST_F(VisualModelStyle, ColourAndBrightnessSetTheLightColours) {
  auto body = creature("p:\n");
  VisualModel visual(builder, body->getModel(), SString());
  // Sets the values by id through the parameter table, the way a script does, and not through the
  // colors member.
  Param script(VisualModel::getParamTable(), &visual);
  // The setter returns a set of flags, so only the changed bit is compared.
  EXPECT_EQ(script.setIntById("color", 0xFF8000) & PSET_CHANGED, PSET_CHANGED);
  EXPECT_EQ(script.setDoubleById("brightness", 0.5) & PSET_CHANGED, PSET_CHANGED);
  EXPECT_EQ(script.setDoubleById("brightness", 0.5) & PSET_CHANGED, 0) << "the same value is no change";
  // What the build decided is not the script's to change.
  const ExtValue rootBefore = script.getExtValueById("rootNode");
  for (const char* id : {"style", "args", "rootNode"})
    EXPECT_EQ(script.setStringById(id, SString("x")), 0) << id;
  EXPECT_EQ(visual.getStyle().style.len(), 0);
  // Compares the nodes inside the two values, since the ExtValue objects themselves are separate.
  EXPECT_EQ(SSGNode::nodeOf(script.getExtValueById("rootNode")), SSGNode::nodeOf(rootBefore));
  // 0xFF8000 at brightness 0.5: red 1 * 0.5 = 0.5, green 128 / 255 * 0.5 = 0.2510, and ambient a
  // fifth of each, 0.1 and 0.0502.
  const float diffuse[3] = {0.5f, 0.2510f, 0}, ambient[3] = {0.1f, 0.0502f, 0};
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(visual.colors.diffuse[i], diffuse[i], 5e-5) << i;
    EXPECT_NEAR(visual.colors.ambient[i], ambient[i], 5e-5) << i;
  }
}

// With every slot taken by others, a visual model keeps out of the shared
// slot 0 and builds nothing. The claims last for the process, so the test
// runs in a fresh process of its own.
TEST_F(VisualModelStyle, WithoutFreeSlotsNothingIsStoredAndNothingBuilt) {
  // In this mode the test binary is started again for the child, which runs this test from its
  // beginning. The creature and the style set up before EXPECT_EXIT are therefore made there too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto body = creature("p:\n");
  style(tracing({"default_model_build", "default_part_build"}));
  // A failed EXPECT in the child would not reach the parent, so all conditions are folded into one
  // exit code. isBuilt() is expected to be true even though no style function ran and nothing was
  // stored.
  EXPECT_EXIT(
      {
        while (mechUserSlots().claim()) {}
        while (elementUserSlots().claim()) {}
        VisualModel visual(builder, body->getModel(), SString());
        visual.update();
        const bool untouched = body->getBody()->userData[0] == nullptr &&
                               body->getModel().getPart(0)->userdata[0] == nullptr && trace.lines.empty() &&
                               visual.isBuilt() && VisualModel::of(*body->getBody()) == nullptr;
        std::exit(untouched ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(VisualModelStyle, TheRootsSphereIsTheBodysBoxOrElseItsChildren) {
  auto body = creature("p:-1\np:1\nj:0,1\n");
  VisualModel visual(builder, body->getModel(), SString());
  body->getBody()->move(Pt3D(0, 5, 0));
  // Moving the body does not touch the scene graph, so the cached sphere has to be marked stale
  // before it is read again.
  visual.getRoot()->dirtyBSphere();
  const sgSphere* sphere = visual.getRoot()->getBSphere();
  // Refreshes the box, so the expected centre and radius are taken from the body's position after
  // the move.
  body->getBody()->updateBoundingBox();
  const Pt3D low = body->getBody()->boxLow, high = body->getBody()->boxHigh;
  EXPECT_FLOAT_EQ(sphere->getCenter()[1], static_cast<float>((low.y + high.y) / 2));
  // The sphere must enclose the box, so its radius is at least half the diagonal; the small margin
  // allows for rounding from double to float.
  EXPECT_GE(sphere->getRadius(), static_cast<float>((high - low).length() / 2) - 1e-5f);

  Model alone;  // no body
  VisualModel shown(builder, alone, SString());
  // With no body to give a box, a single vertex at z = 9 decides the sphere, so its centre must
  // lie there.
  ssgVertexArray* vertices = new ssgVertexArray(1);
  sgVec3 at = {0, 0, 9};
  vertices->add(at);
  shown.getRoot()->addKid(new ssgVtxTable(GL_POINTS, vertices, nullptr, nullptr, nullptr));
  EXPECT_FLOAT_EQ(shown.getRoot()->getBSphere()->getCenter()[2], 9);
}

TEST_F(VisualModelStyle, AColouredModelTintsTheLightOnlyWhileItIsDrawn) {
  SSGLoaderExt::initSceneGraph();
  style(
      "function default_part_build() {\n"
      "  GeomBuilder.addTransform(GeomBuilder.rootNode); Element.node = GeomBuilder.currentNode;\n"
      "}\n");
  const struct {
    int32_t color;
    double brightness;
    float red, green;  // light 0's diffuse as the geometry sees it
  } cases[] = {
      {0xFF8000, 0.5, 0.5f, 0.2510f},
      {0xFFFFFF, 0.5, 0.5f, 0.5f},
      {0xFFFFFF, 1, 1, 1},  // white leaves the scene's light alone
  };
  // The expected light is colour times brightness: 0xFF8000 at 0.5 gives red 0.5 and green 0.50196
  // * 0.5 = 0.2510.
  for (const auto& c : cases) {
    auto body = creature("p:\n");
    VisualModel visual(builder, body->getModel(), SString());
    visual.colors.setColor(c.color);
    visual.colors.setBrightness(c.brightness);
    visual.update();
    ASSERT_EQ(visual.getRoot()->getNumKids(), 1);
    // Static because the callback is a plain function pointer: a lambda without captures can
    // convert to one, and it can still write to a static.
    static GLfloat during[4];
    // Runs while the model is being drawn, just before the part's node is traversed, so it reads
    // the light as the geometry gets it. Returning 1 lets the traversal go on.
    visual.getRoot()->getKid(0)->setTravCallback(SSG_CALLBACK_PRETRAV, [](ssgEntity*, int) {
      glGetLightfv(GL_LIGHT0, GL_DIFFUSE, during);
      return 1;
    });
    ssgRoot* scene = new ssgRoot;
    scene->addKid(visual.getRoot());
    ssgCullAndDraw(scene);
    EXPECT_NEAR(during[0], c.red, 1e-4) << std::hex << c.color;
    EXPECT_NEAR(during[1], c.green, 1e-4) << std::hex << c.color;
    GLfloat after[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, after);
    // Green is the channel to check: a tint left behind would read 0.2510 or 0.5 here.
    EXPECT_FLOAT_EQ(after[1], 1) << "put back after the model";
    // Takes the model's root out before the scene is deleted, since the visual model still uses it
    // until the end of this pass.
    scene->removeAllKids();
    delete scene;
  }
}

}  // namespace
