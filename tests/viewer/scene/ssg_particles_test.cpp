// tests/viewer/scene/ssg_particles_test.cpp - SSGParticles: which kinds it keeps, the colours of dust and the arrays it fills.
#include "viewer/scene/ssg_particles.h"

#include "model/geno.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "script/vmachine.h"
#include "sim/camera/simple_camera.h"
#include "sim/energy/energy_particles.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/population/creature.h"
#include "sim/physics/mech_world.h"
#include "sim/simulator/simulator.h"
#include "tests/viewer/gl_test_window.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/visual_style.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class ParticlesTest : public ::testing::Test {
 protected:
  ParticlesTest() {
    SSGLoaderExt::initSceneGraph();
    builder.setTexturesMode(0);
    style.setDust(1);
    previous = ssgGetCurrentContext();
    // Parallel rays, so a particle anywhere along them has w = 1; the eye's
    // axes are the world's (looking along -z), so a depth is the world's z.
    context.setOrtho(-20, 20, -20, 20, -100, 100);
    sgMat4 eyeAxes = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    context.setCamera(eyeAxes);
    root.addKid(particles);
  }
  ~ParticlesTest() override {
    root.removeKid(particles);
    previous->makeCurrent();
    particles->release();
  }

  // Dust at (0, 0, z) of the given age; the test stages ages directly.
  void addDust(double z, int age, float alpha = 1) {
    MechWorld& w = simulator.getMechWorld();
    ASSERT_TRUE(w.addDust(Pt3D(0, 0, z), Pt3D(0, 0, 0), alpha, 0.5f));
    const_cast<MechWorld::Dust*>(w.getDust())[w.getDustCount() - 1].age = age;
  }
  // One redraw as a view does it: the cull adopts the style's switches and
  // queues the node, which the library draws in the same call with this
  // context's matrices, whatever an earlier draw left in GL.
  void redraw() {
    context.makeCurrent();
    ssgCullAndDraw(&root);
  }

  Simulator simulator;
  GeomBuilder builder{&simulator.getUserCode(), &simulator.getVM(), SSGViewScene::getParamTable()};
  SSGLoaderExt options;
  VisualStyle style{builder, options, &simulator};
  SSGViewScene scene;
  SSGParticles* particles = new SSGParticles(simulator, builder, &scene);
  ssgContext* previous = nullptr;
  ssgContext context;
  ssgRoot root;
};

TEST_F(ParticlesTest, DustFadesWithAgeInTheScenesColour) {
  struct Case {
    float visibility;
    int age;
    int alpha;
  };
  const Case cases[] = {{1, 10, 235}, {1, 200, 0}, {0.5f, 0, 127}, {1, 0, 255}};
  scene.dustcolor = 0x102030;
  for (const Case& c : cases) addDust(-1, c.age, c.visibility);
  redraw();
  const std::vector<uint8_t>& colors = particles->getColors();
  ASSERT_GE(colors.size(), 4u * 24);
  // Every record is at the same depth, so each particle's colours may be in any slot: compare the sets.
  std::multiset<int> alphas, expected;
  for (int p = 0; p < 4; p++) {
    for (int v = 0; v < 6; v++) {
      const uint8_t* c = &colors[p * 24 + v * 4];
      EXPECT_EQ(c[0], 0x10) << "red in the lowest byte";
      EXPECT_EQ(c[1], 0x20);
      EXPECT_EQ(c[2], 0x30);
      EXPECT_EQ(c[3], colors[p * 24 + 3]) << "one alpha for all six vertices";
    }
    alphas.insert(colors[p * 24 + 3]);
    expected.insert(cases[p].alpha);
  }
  EXPECT_EQ(alphas, expected);
  EXPECT_EQ(particles->lastRuns(), std::vector<int>{0});
}

TEST_F(ParticlesTest, BothKindsOffDrawNothing) {
  addDust(-1, 0);
  style.setDust(0);
  ASSERT_TRUE(simulator.getMechWorld().addDust(Pt3D(0, 0, 0), Pt3D(0, 0, 0), 1, 1) == false)
      << "without users the world keeps no dust";
  style.energy = 0;
  redraw();
  EXPECT_EQ(particles->getStorageCount(), 0);
  EXPECT_TRUE(particles->getColors().empty());
  EXPECT_TRUE(particles->lastRuns().empty());
}

TEST_F(ParticlesTest, SwitchesFollowTheStyleAtCull) {
  EXPECT_EQ(particles->getStorageCount(), 2) << "both kinds until the first cull";
  style.energy = 0;
  redraw();
  EXPECT_EQ(particles->getStorageCount(), 1);
  EXPECT_EQ(particles->dustShown, 1);
  EXPECT_EQ(particles->energyShown, 0);
}

TEST_F(ParticlesTest, GrowingRefillsTheTextureCoordinatesOfEveryParticle) {
  for (int i = 0; i < 10; i++) addDust(-i, 0);
  redraw();
  ASSERT_EQ(particles->getTexCoords().size(), 10u * 12);
  addDust(-20, 0);
  redraw();
  const std::vector<float>& t = particles->getTexCoords();
  ASSERT_EQ(t.size(), 11u * 12);
  const float pattern[12] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  for (int p = 0; p < 11; p++)
    for (int k = 0; k < 12; k++) ASSERT_EQ(t[p * 12 + k], pattern[k]) << "particle " << p;
}

TEST_F(ParticlesTest, FarthestDustIsWrittenFirst) {
  scene.dustcolor = 0;
  addDust(-1, 0, 1);      // near: alpha 255
  addDust(-9, 0, 0.5f);   // far: alpha 127
  redraw();
  const std::vector<uint8_t>& colors = particles->getColors();
  EXPECT_EQ(colors[3], 127) << "the farthest first";
  EXPECT_EQ(colors[24 + 3], 255);
}

// A view's draw leaves its perspective in GL and its own context current, and
// the library draws what a cull queued at the next view's draw: a redraw must
// depend on neither, nor leave the node queued once it is gone.
TEST_F(ParticlesTest, RedrawIgnoresAnEarlierViewAndLeavesNothingQueued) {
  SimpleCamera camera;
  SSGViewScene other;
  SSGView view{&camera, &other};
  view.resize(viewertest::SIZE, viewertest::SIZE);
  view.draw();
  scene.dustcolor = 0;
  addDust(0, 0);  // in the eye plane: w = 0 under the view's perspective
  redraw();
  ASSERT_EQ(particles->lastRuns(), std::vector<int>{0});
  EXPECT_EQ(particles->getColors()[3], 255);
  const_cast<MechWorld::Dust*>(simulator.getMechWorld().getDust())[0].age = 100;
  view.draw();
  EXPECT_EQ(particles->getColors()[3], 255) << "drawn again by a later view";
}

// Energy particles come from a transfer between parts of two creatures of the
// simulator; their depths are then staged like the dust's ages.
TEST_F(ParticlesTest, InterleavedKindsAreDrawnInAlternatingRunsFarthestFirst) {
  style.setEnergy(1);
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  auto make = [&] {
    auto c = std::make_unique<Creature>(config, Geno(SString("//0\np:\np:2\nj:0,1\n")), false, nullptr, true, 0);
    c->setTransferManager(&simulator.getEnergyTransfers());
    return c;
  };
  std::unique_ptr<Creature> giver = make(), taker = make();
  giver->energy = 100;
  taker->moveBy(Pt3D(0, 10, 0), false);
  giver->transferEnergy(taker.get(), false, giver->getBody()->getPart(1), taker->getBody()->getPart(0), 7);
  simulator.getEnergyTransfers().update();
  simulator.stepCallbacks.action(0);
  EnergyParticles& energy = simulator.getEnergyParticles();
  ASSERT_EQ(energy.getParticleCount(), 2) << "7 shown as 5 and 2";
  EnergyParticles::Energy* staged = const_cast<EnergyParticles::Energy*>(energy.getParticles());
  staged[0].position = Pt3D(0, 0, -4);
  staged[1].position = Pt3D(0, 0, -8);

  scene.dustcolor = 0;
  addDust(-2, 0, 1);      // nearest, alpha 255: the last run
  addDust(-10, 0, 0.5f);  // farthest
  addDust(-6, 0, 0.5f);
  redraw();
  EXPECT_EQ(particles->lastRuns(), (std::vector<int>{0, 1, 0, 1, 0})) << "dust 0, energy 1, from -10 to -2";
  EXPECT_EQ(particles->getColors()[3], 255) << "the last run wrote the nearest dust";

  staged[1].position = Pt3D(0, 0, -5);
  redraw();
  EXPECT_EQ(particles->lastRuns(), (std::vector<int>{0, 1, 0})) << "neighbours of one kind share a run";
}

}  // namespace
