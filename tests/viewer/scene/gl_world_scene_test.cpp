// tests/viewer/scene/gl_world_scene_test.cpp - the world scene: world geometry built by the style, creatures following the bodies, their shadows on the ground.
#include "viewer/scene/gl_world_scene.h"

#include "model/geno.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "sim/camera/simple_camera.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine_factory.h"
#include "sim/population/creature.h"
#include "sim/simulator/simulator.h"
#include "sim/world/world.h"
#include "sim/world/zylo_surface.h"
#include "tests/viewer/gl_test_window.h"
#include "viewer/scene/ssg_particles.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/scene/ssg_zylo_creatures.h"
#include "viewer/scene/ssg_zylo_world.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/ssg_zylo_object.h"
#include "viewer/style/visual_model.h"
#include <memory>
#include <string>
#include <gtest/gtest.h>

namespace {

using viewertest::SIZE;

// world_build counts its runs in the scene's dust colour, which proves it
// sees the world scene as "Scene"; parts get shadows only, of the size given.
std::string style(double partShadow) {
  // std::to_string writes six decimals, so style(1) puts 1.000000 into the script.
  return "function world_build() { Scene.dustcolor = Scene.dustcolor + 1;"
         " GeomBuilder.addTransform(GeomBuilder.rootNode); }\n"
         "function default_model_build() { VisualModel.partshadow = " +
         std::to_string(partShadow) + "; }\n";
}

// The builder works on the simulator's own user code and virtual machine, so `simulator` has to be
// declared before it. `creatures` comes last and is destroyed first, while the configuration and
// the simulator are still there.
class WorldSceneTest : public ::testing::Test {
 protected:
  WorldSceneTest() {
    SSGLoaderExt::initSceneGraph();
    builder.setTexturesMode(0);
  }
  // Bodies leave the world here, before any member is destroyed. The check on `world` skips a body
  // that a test has already removed itself.
  ~WorldSceneTest() override {
    for (auto& c : creatures)
      if (c->getBody()->world) simulator.getMechWorld().remove(c->getBody());
  }
  // The vector holds pointers, so the returned reference stays good when later births make it
  // grow. The check is an EXPECT because the fatal ASSERT form needs a function returning void.
  Creature& born(const char* f0) {
    creatures.push_back(std::make_unique<Creature>(config, Geno(SString(f0)), false, nullptr, true, 0));
    EXPECT_TRUE(creatures.back()->isValid());
    simulator.getMechWorld().add(creatures.back()->getBody());
    return *creatures.back();
  }

  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  Simulator simulator;
  GeomBuilder builder{&simulator.getUserCode(), &simulator.getVM(), SSGViewScene::getParamTable()};
  std::vector<std::unique_ptr<Creature>> creatures;
};

TEST_F(WorldSceneTest, RootHoldsWorldCreaturesAndParticlesInOrder) {
  SimpleCamera camera;
  // The view starts with no scene; the scene attaches itself when it is constructed with the
  // view's address.
  SSGView view(&camera, nullptr);
  {
    GLWorldScene scene(builder, simulator, &view);
    EXPECT_EQ(view.getScene(), &scene);
    ssgBranch* root = static_cast<ssgBranch*>(scene.getRootEntity());
    EXPECT_STREQ(root->getName(), "zylocreatures.scene");
    ASSERT_EQ(root->getNumKids(), 3);
    EXPECT_STREQ(root->getKid(0)->getName(), "zyloworld");
    EXPECT_STREQ(root->getKid(1)->getName(), "zylocreatures");
    EXPECT_STREQ(root->getKid(2)->getName(), "particles");
    EXPECT_EQ(scene.getCamera(), nullptr);
    view.resize(SIZE, SIZE);
    // Drawing inside the block makes the last draw of the test meaningful: by then the view has
    // already shown a scene that no longer exists.
    view.draw();
  }
  EXPECT_EQ(view.getScene(), nullptr) << "the scene let go of its view";
  view.draw();  // a view that had drawn the scene keeps nothing of it
}

// A drag over the scene turns the view's camera in its own frame, one radian
// per 50 pixels, asks the view to redraw, and a flick keeps turning.
TEST_F(WorldSceneTest, DraggingTurnsTheViewsCameraAndAFlickKeepsTurning) {
  SimpleCamera camera;
  SSGView view(&camera, nullptr);
  {
    GLWorldScene scene(builder, simulator, &view);
    EXPECT_EQ(view.getCamera(), &camera) << "the scene offers no camera of its own";
    // The drag runs from x = 100 to x = 50, which is 50 pixels or one radian, and y stays at 40.
    // That gives the turn of (0, 0, 1) expected below.
    scene.mouseDown(100, 40, MouseInput::FIRST_BUTTON);
    scene.mouseMove(50, 40, MouseInput::FIRST_BUTTON);
    scene.mouseUp(50, 40, MouseInput::FIRST_BUTTON);
    const Orient once(Pt3D(0, 0, 1));
    EXPECT_NEAR(camera.getOrient().x.x, once.x.x, 1e-9);
    EXPECT_NEAR(camera.getOrient().x.y, once.x.y, 1e-9);
    EXPECT_NEAR(camera.getOrient().z.z, 1, 1e-9) << "turned about z only";

    // The release follows the last move directly, so the drag counts as a flick and each spin step
    // repeats its turn.
    EXPECT_EQ(scene.spinStep(), 1) << "the view is asked to redraw";
    Orient twice;
    // Applying the turn to itself gives two radians about z, so the x component of the x axis goes
    // from cos 1, about 0.54, to cos 2, about -0.42.
    once.transformOrient(twice, once);
    EXPECT_NEAR(camera.getOrient().x.x, twice.x.x, 1e-9);
    EXPECT_NEAR(camera.getOrient().x.y, twice.x.y, 1e-9);
  }
  GLWorldScene unseen(builder, simulator);
  unseen.mouseDown(100, 40, MouseInput::FIRST_BUTTON);
  unseen.mouseMove(50, 40, MouseInput::FIRST_BUTTON);
  unseen.mouseUp(50, 40, MouseInput::FIRST_BUTTON);
  EXPECT_EQ(unseen.spinStep(), 0) << "without a view nothing turns";
}

TEST_F(WorldSceneTest, WorldIsBuiltOnceAfterEachRestyleOrWorldChange) {
  builder.code.setSource(SString(style(0).c_str()));
  SimpleCamera camera;
  SSGView view(&camera, nullptr);
  GLWorldScene scene(builder, simulator, &view);
  view.resize(SIZE, SIZE);
  // The colour serves as a counter of world_build runs, so it has to start from a known value.
  scene.dustcolor = 0;
  view.draw();
  // The second draw must find the world already built: the counter stays at 1.
  view.draw();
  EXPECT_EQ(scene.dustcolor, 1);
  EXPECT_EQ(scene.getWorldNode().getNumKids(), 1);

  // Emptying and building are separate steps: the restyle clears the node at once, and the next
  // draw fills it again. The count therefore stays at 0 until view.draw().
  builder.restyle();
  EXPECT_EQ(scene.getWorldNode().getNumKids(), 0) << "a restyle empties the world node at once";
  EXPECT_FALSE(scene.getWorldNode().isBuilt());
  view.draw();
  view.draw();
  EXPECT_EQ(scene.dustcolor, 2);

  // The callback list is fired directly, so the scene hears of a change without the world being
  // altered.
  simulator.getWorld().changeCallbacks.action(0);
  EXPECT_EQ(scene.getWorldNode().getNumKids(), 0);
  view.draw();
  EXPECT_EQ(scene.dustcolor, 3);
  EXPECT_EQ(scene.getWorldNode().getNumKids(), 1);
}

TEST_F(WorldSceneTest, CreaturesFollowTheBodiesOfTheWorld) {
  // This creature is born before the scene exists, so the scene's constructor has to pick it up.
  // The later one can only arrive through the running scene.
  Creature& early = born("//0\np:\n");
  GLWorldScene scene(builder, simulator);
  SSGZyloCreatures& node = scene.getCreaturesNode();
  ASSERT_EQ(node.getNumKids(), 1) << "bodies already there get a visual model";
  EXPECT_EQ(node.getKid(0), static_cast<ssgEntity*>(VisualModel::of(*early.getBody())->getRoot()));

  Creature& late = born("//0\np:\np:1\nj:0,1\n");
  ASSERT_EQ(node.getNumKids(), 2) << "a creature born is shown";
  ASSERT_NE(VisualModel::of(*late.getBody()), nullptr);

  // Only the body leaves the world. The creature stays alive in `creatures`, so its body can still
  // be asked for a visual model.
  simulator.getMechWorld().remove(early.getBody());
  EXPECT_EQ(node.getNumKids(), 1) << "a removed one goes at once";
  EXPECT_EQ(VisualModel::of(*early.getBody()), nullptr);
  EXPECT_EQ(node.getKid(0), static_cast<ssgEntity*>(VisualModel::of(*late.getBody())->getRoot()));

  // The fixture's destructor knows only the bodies in `creatures`, so this local one has to be
  // taken out of the world by hand before it goes out of scope.
  MechObject bare;
  simulator.getMechWorld().add(&bare);
  EXPECT_EQ(node.getNumKids(), 1) << "a body without model gets nothing";
  simulator.getMechWorld().remove(&bare);
}

// The shadow's darkness over the white background at the middle of the view.
TEST_F(WorldSceneTest, PartShadowAlphaFollowsEngineAndHeight) {
  struct Case {
    int engine;
    double aboveSurface;
    double alpha;
    const char* note;
  };
  // The expected red is 255 * (1 - alpha): 51 for an alpha of 0.8, about 67 for 0.8 * 0.96 * 0.96
  // = 0.737, and 255 where there is no shadow.
  const Case cases[] = {
      {PhysicsEngineFactory::ENGINE_ODE, 0, 0.8, "ODE: the ground is the surface"},
      {PhysicsEngineFactory::ENGINE_KINETREL, 0, 0.8 * 0.96 * 0.96, "Kinetrel: the ground lies 0.2 lower"},
      {PhysicsEngineFactory::ENGINE_KINETREL, -0.2, 0.8, "Kinetrel, at the ground height"},
      {PhysicsEngineFactory::ENGINE_ODE, 5.5, 0, "too high: none"},
  };
  builder.code.setSource(SString(style(1).c_str()));
  ZyloSurface* surface = simulator.getWorld().getSurface();
  ASSERT_NE(surface, nullptr);
  ASSERT_GT(simulator.getMechWorld().getSurfaceCount(), 0);
  Creature& c = born("//0\np:\n");
  const double size = simulator.getWorld().getSizeLocation()[0];
  const Pt3D middle(size / 2, size / 2, 0);
  const double ground = surface->getHeight(middle.x, middle.y);
  SimpleCamera camera;
  camera.setTarget(Pt3D(middle.x, middle.y, ground));
  // The eye is 8 above the ground, higher than the body in any case. The half unit in x keeps the
  // camera from looking straight down.
  camera.viewFrom(Pt3D(middle.x - 0.5, middle.y, ground + 8));
  SSGView view(&camera, nullptr);
  GLWorldScene scene(builder, simulator, &view);
  view.resize(SIZE, SIZE);
  for (const Case& k : cases) {
    // The engine changes while the creature and the scene exist, so the shadow has to follow the
    // engine in use at each draw.
    ASSERT_TRUE(simulator.getMechWorld().setEngine(k.engine)) << k.note;
    // move() takes a displacement, hence the subtraction of the part's present position. Each case
    // thus lands at its own height whatever the one before did.
    c.getBody()->move(Pt3D(middle.x, middle.y, ground + k.aboveSurface) - c.getBody()->getPart(0)->pos);
    view.draw();
    const viewertest::Pixel p = viewertest::readPixel(SIZE / 2, SIZE / 2);
    EXPECT_NEAR(p.r, 255 * (1 - k.alpha), 3) << k.note;
    // Equal red and green show that the shadow only darkens the white background.
    EXPECT_EQ(p.r, p.g) << k.note;
  }
}

}  // namespace
