// tests/desktop/scene/particle_display_test.cpp - depth sorting of several particle kinds, their runs, squares and buffers.
#include "desktop/scene/particle_display.h"

#include "desktop/scene/inode3d.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include <string>
#include <vector>

namespace {

// Draws two record types through one ParticleDisplay and learns the order from the materials it
// asks for. Near and Far hold the same data but are separate types, so overloads in TwoKinds pick
// the records, material, size and colour of each kind. Display registers both kinds, and the tests
// fill the lists, call drawParticles() and read the letters in runs and the vertex positions left
// in the buffer.
struct Near {
  Vec3f at;
};
struct Far {
  Vec3f at;
};

// Two kinds of particles in plain lists; the applied materials tell the runs.
class TwoKinds : public INode3D {
 public:
  // The unnamed pointer only selects the overload. The count goes out through n, and the returned
  // pointer lasts until the vector is next changed.
  const Near* records(const Near*, int& n) const {
    n = int(nears.size());
    return nears.data();
  }
  const Far* records(const Far*, int& n) const {
    n = int(fars.size());
    return fars.data();
  }
  // Adds a letter at each call and is never cleared here, so a second draw on the same object
  // would append to the first one's letters.
  CMaterial* material(const Near*) {
    runs += "N";
    return &nearMaterial;
  }
  CMaterial* material(const Far*) {
    runs += "F";
    return &farMaterial;
  }
  static Vec3f position(const Near& p) { return p.at; }
  static Vec3f position(const Far& p) { return p.at; }
  float halfSize(const Near&) const { return 1; }
  float halfSize(const Far&) const { return 2; }
  uint32_t colour(const Near&) const { return 0x11111111; }
  uint32_t colour(const Far&) const { return 0x22222222; }

  std::vector<Near> nears;
  std::vector<Far> fars;
  std::string runs;
  CMaterial nearMaterial, farMaterial;
  float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float* viewMatrix = identity;
};

class Display : public ParticleDisplay<TwoKinds> {
 public:
  Display() {
    addStorage<Near>();
    addStorage<Far>();
  }
  using ParticleDisplay<TwoKinds>::positionCursor;
  using ParticleDisplay<TwoKinds>::positions;
  using ParticleDisplay<TwoKinds>::sortList;
};

class ParticleDisplayTest : public SceneGL {};

// Sorted by depth the particles are N at -10, F at -5 and N at -1. The kind changes twice, which
// gives three runs although there are only two kinds.
TEST_F(ParticleDisplayTest, InterleavedKindsAreDrawnFarthestFirstInRuns) {
  Display d;
  // The camera looks down -z: smaller z is farther.
  d.nears = {{{0, 0, -1}}, {{0, 0, -10}}};
  d.fars = {{{0, 0, -5}}};
  d.drawParticles();
  EXPECT_EQ(d.runs, "NFN");
  // The last run is the nearest particle alone.
  EXPECT_EQ(d.positionCursor, 6u);
  EXPECT_FLOAT_EQ(d.positions[0].z, -1);
}

TEST_F(ParticleDisplayTest, OneKindIsOneRun) {
  Display d;
  d.fars = {{{0, 0, -3}}, {{0, 0, -1}}, {{0, 0, -2}}};
  d.drawParticles();
  EXPECT_EQ(d.runs, "F");
  // Six vertices a particle, 3 × 6 = 18, so particle k starts at vertex 6k and the depths read -3,
  // -2, -1.
  ASSERT_EQ(d.positionCursor, 18u);
  for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(d.positions[size_t(6 * k)].z, float(-3 + k));
}

TEST_F(ParticleDisplayTest, NoParticlesDrawNothing) {
  Display d;
  d.drawParticles();
  EXPECT_EQ(d.runs, "");
  EXPECT_EQ(d.bufferedParticles(), 0u);
}

// Around (5, 6, 7) the corners run from 3 to 7 in x and 4 to 8 in y, all at z = 7. The six
// vertices are two triangles sharing the diagonal from (3, 4) to (7, 8).
TEST_F(ParticleDisplayTest, SquaresSpanTheCameraAxes) {
  Display d;
  d.fars = {{{5, 6, 7}}};
  d.drawParticles();
  // Half-size 2 along right (x) and up (y) of the identity view.
  const Vec3f expected[6] = {{3, 4, 7}, {7, 4, 7}, {7, 8, 7}, {3, 4, 7}, {7, 8, 7}, {3, 8, 7}};
  for (int v = 0; v < 6; v++) {
    EXPECT_FLOAT_EQ(d.positions[size_t(v)].x, expected[v].x) << v;
    EXPECT_FLOAT_EQ(d.positions[size_t(v)].y, expected[v].y) << v;
    EXPECT_FLOAT_EQ(d.positions[size_t(v)].z, expected[v].z) << v;
  }
}

TEST_F(ParticleDisplayTest, BuffersKeepTheirLargestSize) {
  Display d;
  d.nears.assign(100, Near{{0, 0, -1}});
  d.drawParticles();
  EXPECT_EQ(d.bufferedParticles(), 100u);
  // With 10 particles left the cursor falls to 60 vertices while the room for 100 stays.
  d.nears.resize(10);
  d.drawParticles();
  EXPECT_EQ(d.bufferedParticles(), 100u);
  EXPECT_EQ(d.positionCursor, 60u);
}

}  // namespace
