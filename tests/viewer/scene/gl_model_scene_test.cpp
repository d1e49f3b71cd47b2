// tests/viewer/scene/gl_model_scene_test.cpp - the model scene: one creature, its background built from the body's box, the camera framing it.
#include "viewer/scene/gl_model_scene.h"

#include "foundation/param/param_entry.h"
#include "model/geno.h"
#include "model/model.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "tests/canvas/recording_drawing.h"
#include "sim/world/zylo_surface.h"
#include "tests/viewer/gl_test_window.h"
#include "tests/viewer/style/script_trace.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/ssg_zylo_object.h"
#include "viewer/style/visual_model.h"
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Each background function hangs one node under the root and proves it sees this scene as "Scene".
const char* const STYLE =
    "function modelviewer_build(a, b, c, d, e, f) {\n"
    "  Trace.add(\"build \" + a + \" \" + b + \" \" + c + \" \" + d + \" \" + e + \" \" + f);\n"
    "  Scene.dustcolor = 7; GeomBuilder.addTransform(GeomBuilder.rootNode);\n"
    "}\n"
    "function modelviewer_build_empty() {\n"
    "  Trace.add(\"empty\"); Scene.dustcolor = 8; GeomBuilder.addTransform(GeomBuilder.rootNode);\n"
    "}\n";

// Two small parts whose box runs from (0, -0.1, -0.1) to (2, 0.1, 0.1).
const char* const STICK = "//0\np:0.1,0,0,s=0.1\np:1.9,0,0,s=0.1\nj:0,1\n";

// Members are built in the order they are declared and destroyed in reverse, so the scene goes
// first, while the builder, the view and the configuration it was given still exist. Keep `scene`
// last when adding members.
class ModelSceneTest : public ::testing::Test {
 protected:
  // This body runs after the members are built, so the scene already exists when the style's
  // source is set. The trace therefore holds only the calls a test causes through setModel().
  ModelSceneTest() {
    SSGLoaderExt::initSceneGraph();
    parent.compiler = &compiler;
    builder.setTexturesMode(0);
    builder.addObject(&trace.object());
    builder.code.setSource(SString(STYLE));
  }
  // The size the camera frames: distance times the tangent of the view angle.
  double framedSize() {
    // The view angle is in degrees and is converted for tan(). Checking the product keeps the
    // tests independent of how the camera splits a size between its distance and its angle.
    return camera().getDistance() * std::tan(camera().getViewAngle() / SimpleCamera::DEGREES_PER_RADIAN);
  }
  SimpleCamera& camera() { return *scene.getCamera(); }
  // The model is a local that is gone on return, so whatever a test reads from the scene
  // afterwards must not depend on it. The result is setModel()'s own: 0 for a body shown, 1 for a
  // model without a valid one.
  int show(const char* f0) {
    Model model(Geno(SString(f0)), Model::SHAPETYPE_UNKNOWN, true);
    return scene.setModel(&model);
  }
  // The cast is unchecked: it holds only while the scene's root entity is a branch.
  ssgBranch& root() { return *static_cast<ssgBranch*>(scene.getRootEntity()); }

  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  ZyloScriptCompiler compiler;
  VMCode parent;
  VMachine vm;
  // The builder runs its scripts on `vm`, which is why a test can compare that machine's stack
  // pointer before and after a show.
  GeomBuilder builder{&parent, &vm, SSGViewScene::getParamTable()};
  ScriptTrace trace;
  SSGView view;
  RecordingDrawing backEnd{&view};
  GLModelScene scene{config, builder, &view};
};

TEST_F(ModelSceneTest, StartsEmptyWithItsOwnCameraLookingAlongX) {
  EXPECT_EQ(view.getScene(), &scene);
  EXPECT_EQ(view.getCamera(), scene.getCamera());
  EXPECT_EQ(scene.getModel(), nullptr);
  ASSERT_EQ(root().getNumKids(), 1);
  EXPECT_STREQ(root().getKid(0)->getName(), "backscene");
  const Pt3D eye = camera().getPosition();
  EXPECT_DOUBLE_EQ(eye.x, -1.5);
  EXPECT_DOUBLE_EQ(eye.y, 0);
  EXPECT_NEAR(framedSize(), 1, 1e-9);
}

TEST_F(ModelSceneTest, BodyIsFramedAndItsBoxReachesTheStyle) {
  const int32_t stackBefore = vm.getStackPointer();
  ASSERT_EQ(show(STICK), 0);
  // The style gets the low corner first, then the high one, each as x, y, z.
  EXPECT_EQ(trace.lines, std::vector<std::string>{"build 0.0 -0.1 -0.1 2.0 0.1 0.1"});
  EXPECT_EQ(vm.getStackPointer(), stackBefore) << "the six arguments are dropped";
  EXPECT_EQ(scene.dustcolor, 7) << "the style saw this scene";
  EXPECT_EQ(scene.getBackscene().getNumKids(), 1);

  // The target is the middle of the box: x is (0 + 2) / 2 = 1, while y and z cancel to 0.
  const Pt3D target = camera().getTarget();
  EXPECT_NEAR(target.x, 1, 1e-9);
  EXPECT_NEAR(target.y, 0, 1e-9);
  EXPECT_NEAR(target.z, 0, 1e-9);
  // The box measures 2 by 0.2 by 0.2, so its squared diagonal is 4 + 0.04 + 0.04 = 4.08. The
  // camera frames 1.2 times the diagonal, about 2.42.
  EXPECT_NEAR(framedSize(), 1.2 * std::sqrt(4.08), 1e-9);

  ASSERT_NE(scene.getModel(), nullptr);
  EXPECT_EQ(scene.getModel()->getPartCount(), 2);
  ASSERT_NE(scene.getVisualModel(), nullptr);
  ASSERT_EQ(root().getNumKids(), 2);
  EXPECT_EQ(root().getKid(1), static_cast<ssgEntity*>(scene.getVisualModel()->getRoot()));
  ASSERT_NE(scene.getVisualModel()->surface, nullptr) << "a creature of no world still has a ground for its shadows";
  EXPECT_NEAR(scene.getVisualModel()->surface->getHeight(1, 0), -0.1 + 0.2, 1e-9) << "just under the body";
  EXPECT_EQ(scene.getSelection()->getModel(), scene.getModel());
  EXPECT_EQ(backEnd.refreshes, 1);
}

TEST_F(ModelSceneTest, ShowingNothingAfterAModelLeavesOnlyTheEmptyBackground) {
  ASSERT_EQ(show(STICK), 0);
  // Dropping the line from the first show leaves only what setModel(nullptr) runs.
  trace.lines.clear();
  EXPECT_EQ(scene.setModel(nullptr), 0);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"empty"});
  EXPECT_EQ(scene.getCreature(), nullptr);
  EXPECT_EQ(scene.getVisualModel(), nullptr);
  EXPECT_EQ(scene.getSelection()->getModel(), nullptr);
  EXPECT_EQ(root().getNumKids(), 1) << "the visual model's node is gone";
  EXPECT_EQ(scene.getBackscene().getNumKids(), 1) << "the old background is replaced";
  EXPECT_EQ(scene.dustcolor, 8);
  const Pt3D target = camera().getTarget();
  EXPECT_DOUBLE_EQ(target.x, 0);
  EXPECT_NEAR(framedSize(), GLModelScene::EMPTY_SIZE, 1e-9);
  // One refresh comes from the show and one from the clearing, unlike an invalid model, which asks
  // for none.
  EXPECT_EQ(backEnd.refreshes, 2);
}

TEST_F(ModelSceneTest, AnotherModelReplacesTheCreature) {
  ASSERT_EQ(show(STICK), 0);
  // No setModel(nullptr) comes in between, so the second show itself has to remove the first
  // creature, its node and its background.
  ASSERT_EQ(show("//0\np:\n"), 0);
  EXPECT_EQ(scene.getModel()->getPartCount(), 1);
  EXPECT_EQ(root().getNumKids(), 2) << "one visual model";
  EXPECT_EQ(scene.getBackscene().getNumKids(), 1) << "one background";
}

TEST_F(ModelSceneTest, ModelWithoutAValidBodyLeavesTheEmptyStateWithoutARedisplay) {
  ASSERT_EQ(show(STICK), 0);
  trace.lines.clear();
  // A refused model does not leave the old creature standing: the scene is emptied and the empty
  // background built, although the result is 1.
  Model invalid;
  EXPECT_EQ(scene.setModel(&invalid), 1);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"empty"});
  EXPECT_EQ(scene.getModel(), nullptr);
  EXPECT_EQ(root().getNumKids(), 1);
  EXPECT_EQ(backEnd.refreshes, 1) << "only the first show asked";
}

TEST_F(ModelSceneTest, StyleWithoutSceneFunctionsLeavesTheBackgroundEmpty) {
  // This source replaces STYLE and defines neither background function. Both calls still return 0,
  // so a missing function counts as an empty background and not as a failure.
  builder.code.setSource(SString("function other() {}"));
  ASSERT_EQ(show(STICK), 0);
  EXPECT_EQ(scene.getBackscene().getNumKids(), 0);
  EXPECT_EQ(scene.setModel(nullptr), 0);
  EXPECT_EQ(scene.getBackscene().getNumKids(), 0);
}

TEST_F(ModelSceneTest, DrawsAndLetsGoOfItsViewWhenDestroyed) {
  // The view is declared outside the block so that it outlives the scene and can be asked
  // afterwards what it still points to.
  SSGView own;
  {
    GLModelScene local(config, builder, &own);
    Model model(Geno(SString(STICK)), Model::SHAPETYPE_UNKNOWN, true);
    ASSERT_EQ(local.setModel(&model), 0);
    own.resize(viewertest::SIZE, viewertest::SIZE);
    own.draw();
    EXPECT_TRUE(local.getVisualModel()->isBuilt());
  }
  EXPECT_EQ(own.getScene(), nullptr);
}

}  // namespace
