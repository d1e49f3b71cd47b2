// tests/desktop/scene/decorations/zarosla3d_test.cpp - grass: the blades' shape, tops unmoved in calm air and leaning downwind, the blade limit.
#include "desktop/scene/decorations/zarosla3d.h"

#include "tests/desktop/scene/decorations/wind_frames.h"
#include "tests/test_support.h"
#include <cmath>

namespace {

using Zarosla3DTest = WindFrames;

// A blade is four vertices in the order foot, foot, top, top, and two triangles that share the
// edge 1-2. The second blade repeats the pattern with 4 added to each index.
TEST_F(Zarosla3DTest, BladesStandOnTheirPointsAtTheirSize) {
  Zarosla3D grass(2, 400);
  grass.windSource = &wind;
  EXPECT_FALSE(grass.prepare()) << "no blade yet";
  grass.addBlade({10, 1, 20});
  grass.addBlade({-5, 0, 0});
  const CMesh& mesh = *grass.getMesh();
  ASSERT_EQ(mesh.positions.size(), 8u);
  EXPECT_EQ(mesh.indices, (std::vector<uint16_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
  EXPECT_EQ(mesh.texCoords, (std::vector<float>{0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0}));
  const Vec3f* v = mesh.positions.data();
  expectNear((v[0] + v[1]) * 0.5f, {10, 1, 20}, 1e-5f, "feet about the point");
  // Which way a blade faces is not fixed here, so the width is measured as the length of the
  // foot-to-foot vector, which must be level.
  const Vec3f across = v[1] - v[0];
  EXPECT_NEAR(std::sqrt(across.dot(across)), 2, 1e-5f) << "the blade width";
  EXPECT_NEAR(across.y, 0, 0);
  // The height given is 400, but a blade may differ from it by up to a quarter: 300 is accepted,
  // 500 is not.
  const float rise = v[2].y - v[0].y;
  EXPECT_GE(rise, 300);
  EXPECT_LT(rise, 500);
  expectNear(v[3] - v[2], across, 1e-5f, "tops as wide as the feet");
  EXPECT_TRUE(grass.prepare());
}

TEST_F(Zarosla3DTest, CalmAirMovesNoTop) {
  Zarosla3D grass(2, 400);
  grass.windSource = &wind;
  grass.addBlade({10, 1, 20});
  // Copied by value, because prepare() changes the positions inside the mesh and a reference would
  // compare them with themselves.
  const std::vector<Vec3f> planted = grass.getMesh()->positions;
  nextTick();
  grass.prepare();
  for (size_t i = 0; i < planted.size(); i++) expectNear(grass.getMesh()->positions[i], planted[i], 0);
}

TEST_F(Zarosla3DTest, TopsLeanDownwindKeepingTheirWidthAndHeight) {
  Zarosla3D grass(2, 400);
  grass.windSource = &wind;
  grass.addBlade({10, 1, 20});
  const std::vector<Vec3f> planted = grass.getMesh()->positions;
  wind.setWind(0, 500);
  nextTick();
  const float smoothed = 0.05f * 500;  // the large field's first step
  grass.prepare();
  const std::vector<Vec3f>& v = grass.getMesh()->positions;
  // lean = (noise + 0.15) · strength / 500 · height / 400 · smoothed velocity
  const float lean = (noise + 0.15f) * smoothed;
  // Strength 500 and height 400 make both ratios 1, which leaves 0.65 · 25 = 16.25, all of it
  // along z. The top keeps its height, so it is shifted and not turned about its foot.
  expectNear(v[2], {planted[0].x, planted[2].y, planted[0].z + lean}, 1e-3f, "top 0");
  expectNear(v[3] - v[2], planted[1] - planted[0], 1e-4f, "top 1 keeps the width");
  expectNear(v[0], planted[0], 0, "feet stay");
}

// Indices are 16 bits wide and a blade takes four vertices, so the last index 4 · MAX_BLADES − 1 =
// 65535 gives room for 16384 blades.
TEST_F(Zarosla3DTest, RefusesBladesPastTheIndexLimit) {
  Zarosla3D grass(1, 1);
  for (int i = 0; i < Zarosla3D::MAX_BLADES; i++) grass.addBlade({float(i), 0, 0});
  // Capturing starts after the mesh is full, so the error found can only come from the one blade
  // too many.
  LogCapture log;
  grass.addBlade({0, 0, 0});
  EXPECT_TRUE(log.has("Zarosla3D", "addBlade", LOG_ERROR));
  EXPECT_EQ(grass.getMesh()->positions.size(), size_t(4 * Zarosla3D::MAX_BLADES));
  EXPECT_EQ(grass.getMesh()->indices.back(), 65535);
}

}  // namespace
