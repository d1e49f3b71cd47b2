// tests/desktop/scene/world_particle_display_test.cpp - the particle sources a world particle display uses, and the dust's colour and fading.
#include "desktop/scene/world_particle_display.h"

#include "desktop/scene/visual_style.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include <cstring>
#include <vector>

namespace {

// Copies the packed value in memory order, so an expected list starts with the byte at the lowest
// address. On a little-endian machine 0x04030201 gives {1, 2, 3, 4}.
std::vector<int> bytesOf(uint32_t packed) {
  uint8_t b[4];
  std::memcpy(b, &packed, 4);
  return {b[0], b[1], b[2], b[3]};
}

// Each test builds its display as a local from pointers to these two members. The display
// therefore goes first, and its destructor can still hand its users back to a living simulator.
class WorldParticleDisplayTest : public SceneGL {
 protected:
  Simulator simulator;
  VisualStyle style;
};

TEST_F(WorldParticleDisplayTest, VisibilityBitsChooseTheSources) {
  struct Case {
    int visibility;
    int dustUsers, energyUsers, storages;
  };
  // Bit 3 of the visibility stands for dust and bit 4 for energy: 24 >> 3 is 3, which is both, and
  // 16 >> 3 is 2, energy alone. One display runs through the cases in order, so 16 after 8 also
  // shows that dust is released, and the closing 0 releases both.
  const Case cases[] = {{8, 1, 0, 1}, {16, 0, 1, 1}, {24, 1, 1, 2}, {0, 0, 0, 0}};
  WorldParticleDisplay display(&simulator, &style);
  for (const Case& c : cases) {
    display.setSources((c.visibility >> 3) & 3);
    EXPECT_EQ(simulator.getMechWorld().getDustUsers(), c.dustUsers) << c.visibility;
    EXPECT_EQ(simulator.getEnergyParticles().getUserCount(), c.energyUsers) << c.visibility;
    EXPECT_EQ(display.storageCount(), c.storages) << c.visibility;
  }
  // The last case left no sources, so a count of 1 below can only come from the first of these two
  // calls.
  display.setSources(3);
  display.setSources(3);  // the same again adds no user
  EXPECT_EQ(simulator.getMechWorld().getDustUsers(), 1);
  EXPECT_EQ(simulator.getEnergyParticles().getUserCount(), 1);
  // Dust is storage 0.
  simulator.getMechWorld().addDust(Pt3D(1, 2, 3), Pt3D(0, 0, 0), 1, 0.1f);
  EXPECT_EQ(display.getStorage(0)->count(), 1);
  EXPECT_EQ(display.getStorage(1)->count(), 0);
}

TEST_F(WorldParticleDisplayTest, DestroyingTheDisplayReleasesItsUsers) {
  {
    // The inner block ends the display's life while the simulator is still there to be asked for
    // its counts.
    WorldParticleDisplay display(&simulator, &style);
    display.setSources(3);
  }
  EXPECT_EQ(simulator.getMechWorld().getDustUsers(), 0);
  EXPECT_EQ(simulator.getEnergyParticles().getUserCount(), 0);
}

TEST_F(WorldParticleDisplayTest, DustColourAndFading) {
  struct Case {
    int32_t colour;
    float opacity;
    int age;
    std::vector<int> bytes;
  };
  const Case cases[] = {
      {WorldParticleCustom::kDefaultDustColour, 0.5f, 10, {230, 209, 168, 107}},
      {0xE6D2A8, 0.5f, 70, {230, 210, 168, 0}},
      {0x010203, 1.0f, 0, {1, 2, 3, 255}},
  };
  WorldParticleDisplay display(&simulator, &style);
  // 15126952 is 0xE6D1A8, the bytes 230, 209 and 168 of the first case. The second case uses
  // 0xE6D2A8, one step more green, so the two colours cannot be confused.
  EXPECT_EQ(display.dustColour, 15126952);
  const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (const Case& c : cases) {
    display.dustColour = c.colour;
    display.beginFrame(view);
    MechWorld::Dust dust{};
    dust.alpha = c.opacity;
    dust.age = c.age;
    EXPECT_EQ(bytesOf(display.colour(dust)), c.bytes) << c.colour << " age " << c.age;
  }
  // Called on the class with no display, so the dust colour set above has no part in it: a zeroed
  // energy particle is opaque white.
  EXPECT_EQ(bytesOf(WorldParticleCustom::colour(EnergyParticles::Energy{})), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(WorldParticleDisplayTest, SharedParticleMaterials) {
  CMaterial* dust = style.dustMaterial();
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(style.dustMaterial(), dust);
  EXPECT_FALSE(dust->lighting);
  EXPECT_NE(style.energyMaterial(), dust);
  EXPECT_FALSE(style.energyMaterial()->lighting);
}

TEST_F(WorldParticleDisplayTest, DustSquaresFaceTheCameraFromAnyDirection) {
  WorldParticleDisplay display(&simulator, &style);
  display.setSources(WorldParticleDisplay::DUST);
  simulator.getMechWorld().addDust(Pt3D(0, 0, 0), Pt3D(0, 0, 0), 1, 0.5f);
  // The eyes are all 5 units from the particle: in front, at the side, behind and oblique. A
  // square fixed in the xy plane would be edge-on from {5, 0, 0} and leave the middle pixel black.
  for (const Vec3f& eye : {Vec3f{0, 0, 5}, Vec3f{5, 0, 0}, Vec3f{0, 0, -5}, Vec3f{-3, 0, 4}}) {
    lookFrom(eye, {0, 0, 0});
    glClearColor(0, 0, 0, 1);
    // Without this the square drawn for the previous eye would still be in the picture and satisfy
    // the check of the middle pixel.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    display.draw();
    EXPECT_NE(colourAt(32, 32), 0u) << eye.x << " " << eye.z;
    EXPECT_EQ(colourAt(1, 1), 0u) << "the square is small";
  }
}

}  // namespace
