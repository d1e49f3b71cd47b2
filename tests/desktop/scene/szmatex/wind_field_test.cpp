// tests/desktop/scene/szmatex/wind_field_test.cpp - the wind: a calm start, a periodic bounded noise, one scroll per frame, the smoothed velocity, wind sources over a subtree.
#include "desktop/scene/szmatex/wind_field.h"

#include "desktop/scene/inode3d.h"
#include "desktop/scene/render_pass.h"
#include "desktop/scene/szmatex/szmatex.h"
#include "desktop/scene/szmatex/using_szmatex.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

// A pass of its own as the current one, at a frame and time the test sets.
class WindFrames : public ::testing::Test {
 protected:
  // WindField::update reads the frame number and time from the current pass, so each fixture test
  // owns the clock that scrolls the wind.
  void SetUp() override { RenderPass::makeCurrent(&pass); }
  void TearDown() override { RenderPass::setCurrent(nullptr); }
  // Set both before each update: the number decides whether the wind scrolls at all, the time
  // decides how far.
  void frame(int number, float time) {
    pass.frameNumber = number;
    pass.frameTime = time;
  }
  RenderPass pass;
};

TEST(Szmatex, AFreshWindIsCalmOverASmoothBoundedTable) {
  Szmatex wind;
  EXPECT_EQ(wind.strength, 0);
  EXPECT_EQ(wind.tick, -1);
  EXPECT_EQ(wind.large.cell, 500);
  EXPECT_EQ(wind.small.cell, 60);
  // The table is 16 cells across, so with cells of 500 the large field repeats every 8000 units.
  EXPECT_EQ(wind.large.period, 16 * 500);
  // A field points into the table of the Szmatex that holds it and keeps no copy of its own.
  EXPECT_EQ(wind.large.table, wind.table);
  float lowest = wind.table[0], highest = wind.table[0];
  for (float v : wind.table) {
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_GE(lowest, -1);
  EXPECT_LE(highest, 1);
  EXPECT_LT(lowest, highest) << "not one constant";
  EXPECT_EQ(&Szmatex::instance(), &Szmatex::instance());
}

TEST(Szmatex, SetWindGivesStrengthAndBothVelocities) {
  Szmatex wind;
  // 3 and 4 give a whole length, √(9 + 16) = 5; the same pair goes unscaled to both fields.
  wind.setWind(3, 4);
  EXPECT_FLOAT_EQ(wind.strength, 5);
  EXPECT_EQ(wind.large.velocityX, 3);
  EXPECT_EQ(wind.small.velocityY, 4);
}

TEST(WindField, RepeatsEvery16CellsAndStaysWithinTheTable) {
  Szmatex wind;
  const float lowest = *std::min_element(wind.table, wind.table + Szmatex::TABLE_SIZE);
  const float highest = *std::max_element(wind.table, wind.table + Szmatex::TABLE_SIZE);
  const WindField& field = wind.small;
  const float period = 16 * field.cell;
  // The points cover negative coordinates and both sides of the wrap at 960. The value -1e-6f is
  // the sharp one: adding 960 in float rounds to exactly 960, where a wrapped cell index could
  // come out as 16 instead of 0.
  const float points[][2] = {{0, 0}, {17.5f, 3}, {-100, 250.25f}, {959.9f, -0.01f}, {-1e-6f, 31}};
  for (const auto& p : points) {
    const float v = field.sample(p[0], p[1]);
    EXPECT_NEAR(field.sample(p[0] + period, p[1]), v, 1e-4) << p[0] << "," << p[1];
    EXPECT_NEAR(field.sample(p[0], p[1] - period), v, 1e-4) << p[0] << "," << p[1];
    // The tolerance is wider here because floats near 2880 are spaced about 2.4e-4 apart, four
    // times as coarse as near 960.
    EXPECT_NEAR(field.sample(p[0] - 3 * period, p[1] + 2 * period), v, 1e-3);
  }
  // Neither step divides the cell size of 60, so the samples fall at many different places within
  // the cells. Blending table values must not overshoot them; 1e-6 allows for rounding.
  for (float x = -500; x < 500; x += 7.3f)
    for (float y = -500; y < 500; y += 11.1f) {
      const float v = field.sample(x, y);
      EXPECT_GE(v, lowest - 1e-6f);
      EXPECT_LE(v, highest + 1e-6f);
    }
  // At cell corners the table itself: row from x, column from y.
  EXPECT_FLOAT_EQ(field.sample(2 * field.cell, 5 * field.cell), wind.table[2 * 16 + 5]);
}

TEST_F(WindFrames, ACalmFieldNeverChanges) {
  Szmatex wind;
  // The velocity is still zero, so passing time adds nothing to the offsets and the comparison can
  // be exact.
  const float before = wind.large.sample(123, 456);
  for (int f = 1; f < 50; f++) {
    frame(f, float(f) * 0.5f);
    wind.large.update();
  }
  EXPECT_EQ(wind.large.sample(123, 456), before);
}

TEST_F(WindFrames, ScrollsOncePerFrameByTheTimeSinceTheLast) {
  Szmatex wind;
  wind.setWind(10, -20);
  WindField& field = wind.large;
  // The first update counts time from zero: 2 s at (10, -20) gives (20, -40).
  frame(1, 2);
  field.update();
  EXPECT_FLOAT_EQ(field.offsetX, 20);
  EXPECT_FLOAT_EQ(field.offsetY, -40);
  // The skipped update must not store its time either. If it kept 3, the next frame at 2.5 would
  // look like time going back and the offset would stay at 20 instead of reaching 25.
  frame(1, 3);
  field.update();
  EXPECT_FLOAT_EQ(field.offsetX, 20) << "the same frame again scrolls nothing";
  frame(2, 2.5f);
  field.update();
  EXPECT_FLOAT_EQ(field.offsetX, 25) << "from the time of the last update";
  frame(3, 1);
  field.update();
  EXPECT_FLOAT_EQ(field.offsetX, 25) << "time going back counts as none";

  RenderPass::setCurrent(nullptr);
  field.update();
  EXPECT_EQ(field.lastFrame, 3) << "nothing without a pass";
}

TEST_F(WindFrames, OffsetsWrapIntoThePeriod) {
  Szmatex wind;
  WindField& field = wind.small;
  // The period is 960, so each one-second frame moves y by 2400, two and a half periods. Taking
  // off a single period per update would not bring it back into range.
  wind.setWind(field.period * 0.75f, -field.period * 2.5f);
  for (int f = 1; f <= 5; f++) {
    frame(f, float(f));
    field.update();
    EXPECT_LE(std::fabs(field.offsetX), field.period);
    EXPECT_LE(std::fabs(field.offsetY), field.period);
  }
}

TEST_F(WindFrames, TheSmoothedVelocitySettlesAtHalf) {
  Szmatex wind;
  wind.setWind(3, 4);
  for (int f = 1; f <= 300; f++) {
    // 300 steps of 0.02 s make six seconds, enough to come within 1e-4 of half the set velocity.
    frame(f, float(f) * 0.02f);
    wind.large.update();
  }
  EXPECT_NEAR(wind.large.smoothedVelocityX, 1.5, 1e-4);
  EXPECT_NEAR(wind.large.smoothedVelocityY, 2, 1e-4);
  EXPECT_EQ(wind.small.smoothedVelocityX, 0) << "each field smooths its own";
}

// A node with a wind source of its own. Plain nodes have none, so setWindSource must tell the two
// kinds apart as it walks the tree.
struct Swaying : INode3D, UsingSzmatex {};

TEST(UsingSzmatex, SetWindSourceReachesEveryUserInTheSubtree) {
  Szmatex own;
  INode3D root;
  auto* top = new Swaying;
  auto* plain = new INode3D;
  auto* deep = new Swaying;
  root.addChild(top);
  root.addChild(plain);
  plain->addChild(deep);
  EXPECT_EQ(&top->wind(), &Szmatex::instance()) << "none set: the process-wide one";
  setWindSource(&root, &own);
  EXPECT_EQ(&top->wind(), &own);
  EXPECT_EQ(&deep->wind(), &own) << "below a node that sways not";
  // Starting lower in the tree resets only what hangs below that node: deep loses its source,
  // while top, a sibling of plain, keeps the one set from the root.
  setWindSource(plain, nullptr);
  EXPECT_EQ(deep->windSource, nullptr);
  EXPECT_EQ(top->windSource, &own);
}

}  // namespace
