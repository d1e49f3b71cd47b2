// tests/desktop/scene/decorations/choragiewka_test.cpp - the pennant: an empty strip before the first tick, hidden below five pixels, streaming downwind.
#include "desktop/scene/decorations/choragiewka.h"

#include "tests/desktop/scene/decorations/wind_frames.h"

namespace {

using ChoragiewkaTest = WindFrames;

// The strip has its 16 vertices, two for each of 8 cross-sections, from construction. They stay at
// zero, not at the pennant's position, until a tick computes the cloth.
TEST_F(ChoragiewkaTest, StaysAnEmptyStripWhileTheWindDoesNotTick) {
  Choragiewka pennant(10, 2);
  pennant.windSource = &wind;
  pennant.setPosition({3, 4, 5});
  for (int i = 0; i < 3; i++) EXPECT_TRUE(pennant.prepare());
  const CMesh& mesh = *pennant.getMesh();
  EXPECT_EQ(mesh.positions.size(), 16u);
  for (const Vec3f& v : mesh.positions) expectNear(v, {0, 0, 0}, 0);
  for (const Vec3f& n : mesh.normals) expectNear(n, {0, 0, 0}, 0);
  EXPECT_EQ(mesh.primitive, GL_TRIANGLE_STRIP);
  EXPECT_TRUE(mesh.twoSided);
  EXPECT_TRUE(mesh.variantFlag);
}

// The limit is the length divided by five pixels: 10 / 5 = 2 units a pixel. At 2 the pennant still
// covers 5 pixels and is drawn; at 2.5 it covers 4 and prepare() returns false.
TEST_F(ChoragiewkaTest, NotDrawnWhenShorterThanAboutFivePixels) {
  Choragiewka pennant(10, 2);  // hides past 2 units a pixel
  pennant.windSource = &wind;
  struct Case {
    float pixelSize;
    bool shown;
  };
  for (const Case& c : {Case{1, true}, Case{2, true}, Case{2.5f, false}, Case{40, false}}) {
    pass.setPixelSizeOverride(c.pixelSize);
    EXPECT_EQ(pennant.prepare(), c.shown) << "pixel size " << c.pixelSize;
  }
}

// Vertices are in world coordinates, in pairs of upper and lower edge from the staff to the tip,
// so v[14] is the tip's upper corner. The first pair stays fixed at the staff: 20 and 20 - 100 =
// -80.
TEST_F(ChoragiewkaTest, StreamsDownwindFromItsStaff) {
  Choragiewka pennant(1000, 100);
  pennant.windSource = &wind;
  pennant.setPosition({50, 20, -30});
  wind.setWind(100, 0);
  for (int i = 0; i < 40; i++) {
    nextTick();
    pennant.prepare();
  }
  const std::vector<Vec3f>& v = pennant.getMesh()->positions;
  expectNear(v[0], {50, 20, -30}, 1e-3f, "the staff's top");
  expectNear(v[1], {50, -80, -30}, 1e-3f, "the staff's foot, one height down");
  EXPECT_GT(v[14].x, 50 + 150) << "the tip far downwind, flutter and all";
  EXPECT_LT(v[14].y, 20) << "droops";
  for (size_t k = 0; k < v.size(); k += 2) EXPECT_NEAR(v[k].y - v[k + 1].y, 100, 1e-2f) << "pair " << k / 2;
  const Vec3f& n = pennant.getMesh()->normals[0];
  EXPECT_NEAR(n.dot(n), 1, 1e-4f) << "unit normals";
  EXPECT_NEAR(n.y, 0, 1e-4f) << "a hanging cloth faces sideways";
}

// The cloth can stream in any direction, so the sphere is centred on the staff with the full
// length as radius, even before the first prepare().
TEST_F(ChoragiewkaTest, BoundsReachAsFarAsItsLength) {
  Choragiewka pennant(7, 1);
  EXPECT_EQ(pennant.getBounds().radius, 7);
  expectNear(pennant.getBounds().centre, {0, 0, 0}, 0);
}

}  // namespace
