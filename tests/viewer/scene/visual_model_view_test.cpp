// tests/viewer/scene/visual_model_view_test.cpp - a creature's visual model, built by a style, drawn by a scene-graph view as its body moves.
#include "viewer/scene/ssg_view.h"

#include "model/geno.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "sim/camera/simple_camera.h"
#include "sim/physics/mech_object.h"
#include "sim/population/creature.h"
#include "tests/viewer/gl_test_window.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/ssg_zylo_object.h"
#include "viewer/style/visual_model.h"
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

namespace {

using viewertest::SIZE;

// An unlit square facing the camera at every body part, placed at each update.
constexpr const char* SQUARES_STYLE =
    "function default_part_build() {\n"
    "  GeomBuilder.addTransform(GeomBuilder.rootNode); Element.node = GeomBuilder.currentNode;\n"
    "  VertexBuilder.newQuads(); VertexBuilder.twosided = 1;\n"
    "  VertexBuilder.addVertex(0, -0.5, -0.5); VertexBuilder.addVertex(0, 0.5, -0.5);\n"
    "  VertexBuilder.addVertex(0, 0.5, 0.5); VertexBuilder.addVertex(0, -0.5, 0.5);\n"
    "  Material.new(); Material.disable(GL.LIGHTING); Material.disable(GL.TEXTURE_2D);\n"
    "  VertexBuilder.material = Material.object; VertexBuilder.addColor(0.0, 0.0, 1.0);\n"
    "  GeomBuilder.add(VertexBuilder.node);\n"
    "}\n"
    "function default_part_update() {\n"
    "  Element.useMechPart();\n"
    "  GeomBuilder.matrixReset(); GeomBuilder.matrixPosition1(MechPart.pos); GeomBuilder.setMatrix(Element.node);\n"
    "}\n";

TEST(VisualModelView, TwoPartsDrawWhereTheBodyIsAndFollowIt) {
  // Starts the scene-graph library before the builder and the model, which are made ahead of the
  // view.
  SSGLoaderExt::initSceneGraph();
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  // Two parts at y = -1 and y = 1 with a joint between them; their squares of side 1 cover y from
  // -1.5 to -0.5 and from 0.5 to 1.5, leaving a gap around the axis.
  Creature creature(config, Geno(SString("//0\np:0,-1,0\np:0,1,0\nj:0,1\n")), false, nullptr, true, 0);
  ASSERT_TRUE(creature.isValid());
  ZyloScriptCompiler compiler;
  VMCode parent;
  // Set before the builder is made, as the parent is what links the builder's code to a compiler
  // for the style text.
  parent.compiler = &compiler;
  VMachine vm;
  GeomBuilder builder(&parent, &vm, SSGViewScene::getParamTable());
  builder.code.setSource(SString(SQUARES_STYLE));
  VisualModel visual(builder, creature.getModel());

  SimpleCamera camera;  // eye at (-10, 0, 0), looking along x
  SSGViewScene scene;   // white background
  scene.rootEntity = visual.getRoot();
  SSGView view(&camera, &scene);
  view.resize(SIZE, SIZE);
  // Columns of the middle row that are not the white background; +y is to the left.
  auto drawnColumns = [] {
    std::vector<int> columns;
    for (int x = 0; x < SIZE; x++) {
      const viewertest::Pixel p = viewertest::readPixel(x, SIZE / 2);
      // A blue square has little red and green, so one dark channel is enough to tell a pixel from
      // the white background.
      if (p.r < 200 || p.g < 200 || p.b < 200) columns.push_back(x);
    }
    return columns;
  };
  view.draw();
  ASSERT_TRUE(visual.isBuilt()) << "the view's draw built the model";
  std::vector<int> before = drawnColumns();
  ASSERT_FALSE(before.empty());
  EXPECT_LT(before.front(), SIZE / 2);
  EXPECT_GT(before.back(), SIZE / 2);
  // Columns x and SIZE - 1 - x mirror each other, so the two outer edges must match to within a
  // pixel.
  EXPECT_NEAR(before.front(), SIZE - 1 - before.back(), 1) << "the parts lie either side of the axis";
  EXPECT_EQ(std::count(before.begin(), before.end(), SIZE / 2), 0) << "nothing between them";

  // The shift of 2 equals the distance between the parts, so the part from y = -1 arrives at y =
  // 1, where the other was.
  creature.getBody()->move(Pt3D(0, 2, 0));
  view.draw();
  std::vector<int> after = drawnColumns();
  ASSERT_FALSE(after.empty());
  EXPECT_LT(after.back(), SIZE / 2) << "both parts moved to the left";
  // The columns were collected in rising order, as lower_bound needs; the entry before the first
  // one at or past the middle is the inner edge of the left part.
  const int leftPartEnd = *(std::lower_bound(before.begin(), before.end(), SIZE / 2) - 1);
  EXPECT_NEAR(after.back(), leftPartEnd, 1) << "the right part now stands where the left one stood";
  // The scene lets go of the model's root while the model still exists; the locals are then
  // destroyed in reverse order, view and scene before the model.
  scene.rootEntity = nullptr;
}

}  // namespace
