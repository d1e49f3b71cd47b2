// tests/viewer/app/world_view_picture_test.cpp - show mode's 3D view of the shipped standard style: ground seen as an area from the start and after the user turns the camera.
#include "canvas/world_user_input.h"
#include "shell/manipulator.h"
#include "sim/camera/creature_selection.h"
#include "sim/camera/creatures_camera.h"
#include "sim/simulator/simulator.h"
#include "tests/sim/simulator_files.h"
#include "tests/viewer/gl_test_window.h"
#include "viewer/scene/gl_world_scene.h"
#include "viewer/scene/ssg_view_ext.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/visual_style.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using viewertest::SIZE;

// The grass of the ground is the only colour with green above red and blue: the sky is blue, the creatures orange.
bool isGround(const viewertest::Pixel& p) { return p.g > p.r + 10 && p.g > p.b + 10; }
bool isCreature(const viewertest::Pixel& p) { return p.r > p.g + 10 && p.g > p.b + 20; }

// The 3D objects of show mode as the program makes them, over the shipped styles, with one creature in the world
// and no step made yet.
class WorldViewPicture : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    std::filesystem::copy(std::filesystem::path(ZYLO_DATA_DIR) / "3dobj", std::filesystem::path(tmp / "resources") / "3dobj",
                          std::filesystem::copy_options::recursive);
    SSGLoaderExt::initSceneGraph();
    makeSimulator();
    eval("Populations[0].add(\"XXX\");");
    builder = std::make_unique<GeomBuilder>(&simulator->getUserCode(), &simulator->getVM(),
                                            SSGViewScene::getParamTable());
    loaderOptions.textureLoader = &builder->textures;
    previousOptions = ssgGetCurrentOptions();
    ssgSetCurrentOptions(&loaderOptions);
    style = std::make_unique<VisualStyle>(*builder, loaderOptions, simulator.get());
    style->setStyle(SString("standard"));
    camera = std::make_unique<CreaturesCamera>(&selection, &simulator->getWorld());
    camera->cam_world = 1;
    view = std::make_unique<SSGViewExt>(camera.get(), nullptr);
    scene = std::make_unique<GLWorldScene>(*builder, *simulator, view.get());
    input = std::make_unique<WorldUserInput>(*simulator, view->getProjection(), selection, camera.get(),
                                             std::make_unique<Manipulator>());
    view->setMouseHandler(input.get());
    view->resize(SIZE, SIZE);
    camera->restoreNow();
  }
  void TearDown() override {
    input.reset();
    scene.reset();
    view.reset();
    camera.reset();
    style.reset();
    ssgSetCurrentOptions(previousOptions);
    builder.reset();
  }

  // A frame after the idle step's camera update; counts of ground and creature pixels.
  void draw(int& ground, int& creature) {
    camera->tick(0.05);
    view->draw();
    ground = creature = 0;
    for (int y = 0; y < SIZE; y++)
      for (int x = 0; x < SIZE; x++) {
        const viewertest::Pixel p = viewertest::readPixel(x, y);
        ground += isGround(p);
        creature += isCreature(p);
      }
  }

  SSGLoaderExt loaderOptions;
  ssgLoaderOptions* previousOptions = nullptr;
  std::unique_ptr<GeomBuilder> builder;
  std::unique_ptr<VisualStyle> style;
  CreatureSelection selection;
  std::unique_ptr<CreaturesCamera> camera;
  std::unique_ptr<SSGViewExt> view;
  std::unique_ptr<GLWorldScene> scene;
  std::unique_ptr<WorldUserInput> input;
};

// The first frame looks down on the whole world: ground over at least a tenth of the view, the creature on it.
TEST_F(WorldViewPicture, TheStartingViewShowsTheGroundFromAboveWithTheCreature) {
  int ground = 0, creature = 0;
  draw(ground, creature);
  EXPECT_GE(ground, SIZE * SIZE / 10);
  EXPECT_GT(creature, 0);
}

// The ground carries the style's grass texture, many shades of green under the light; with textures off it takes
// the texture's average colour, a few shades (the lit top and the sides).
TEST_F(WorldViewPicture, TheGroundIsDrawnWithTheStyleTextureUnlessTexturesAreOff) {
  const struct {
    int tex;
    bool textured;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    style->tex = c.tex;
    style->rebuild();
    camera->tick(0.05);
    view->draw();
    std::set<uint32_t> shades;
    for (int y = 0; y < SIZE; y++)
      for (int x = 0; x < SIZE; x++) {
        const viewertest::Pixel p = viewertest::readPixel(x, y);
        if (isGround(p)) shades.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
      }
    EXPECT_EQ(shades.size() > 8, c.textured) << c.tex << ": " << shades.size();
    EXPECT_FALSE(shades.empty()) << c.tex;
  }
}

// A drag of 200 pixels with the first button, in each direction, through the view's own mouse input: the camera
// turns and the ground still covers a tenth of the view.
TEST_F(WorldViewPicture, ADragTurnsTheCameraAndTheGroundStaysInView) {
  struct Case {
    int dx, dy;
  };
  const Case cases[] = {{200, 0}, {-200, 0}, {0, 200}, {0, -200}, {200, 200}};
  for (const Case& c : cases) {
    camera->getParam().setDefaults();
    camera->restoreNow();
    const int x0 = 2, y0 = 2;
    ASSERT_NE(view->mouseDown(x0, y0, MouseInput::FIRST_BUTTON), 0);
    for (int step = 1; step <= 10; step++) view->mouseMove(x0 + c.dx * step / 10, y0 + c.dy * step / 10, MouseInput::FIRST_BUTTON);
    view->mouseUp(x0 + c.dx, y0 + c.dy, MouseInput::FIRST_BUTTON);
    EXPECT_TRUE(camera->cam_dir != 30 || camera->cam_h != 45) << c.dx << ", " << c.dy;
    int ground = 0, creature = 0;
    draw(ground, creature);
    EXPECT_GE(ground, SIZE * SIZE / 10) << c.dx << ", " << c.dy;
  }
}

}  // namespace
