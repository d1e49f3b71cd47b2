// tests/desktop/scene/decorations/linka_test.cpp - the rope: straight when short, sagging when long, built once per tick, clamped points, its line on screen.
#include "desktop/scene/decorations/linka.h"

#include "tests/desktop/scene/decorations/wind_frames.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include <cmath>

namespace {

using LinkaTest = WindFrames;

// A negative length is a factor of the distance between the ends: over a distance of 10, -2 means
// 20. A rope no longer than the distance is drawn straight and still reaches both ends. With 11
// points, point 3 lies at x = 3 and point 5 in the middle, where the sag is deepest.
TEST_F(LinkaTest, ShortRopeRunsStraightLongRopeSags) {
  struct Case {
    float length;
    bool sags;
    const char* note;
  };
  const Case cases[] = {
      {5, false, "shorter than the ends' distance"},
      {-1, false, "exactly the distance"},
      {20, true, "twice the distance"},
      {-2, true, "twice the distance, as a factor"},
  };
  for (const Case& c : cases) {
    Linka rope(nullptr, {0, 0, 0}, nullptr, {10, 0, 0}, 11, c.length);
    rope.windSource = &wind;
    rope.prepare();
    const std::vector<Vec3f>& p = rope.getMesh()->positions;
    ASSERT_EQ(p.size(), 11u) << c.note;
    expectNear(p.front(), {0, 0, 0}, 1e-4f, c.note);
    expectNear(p.back(), {10, 0, 0}, 1e-4f, c.note);
    EXPECT_NEAR(p[3].x, 3, 1e-4f) << c.note;
    if (c.sags)
      EXPECT_LT(p[5].y, -1) << c.note;
    else
      EXPECT_NEAR(p[5].y, 0, 1e-4f) << c.note;
  }
}

// Moving an end node does not notify the rope, which picks up the new position only when the
// wind's tick changes.
TEST_F(LinkaTest, BuiltOnceWhileTheWindStaysThenOnEachTick) {
  INode3D end;
  end.setPosition({10, 0, 0});
  Linka rope(nullptr, {0, 0, 0}, &end, {0, 0, 0}, 5, 10);
  rope.windSource = &wind;
  rope.prepare();
  // A copy, because rebuilding overwrites the mesh's positions.
  const std::vector<Vec3f> built = rope.getMesh()->positions;
  end.setPosition({0, 0, 10});
  rope.prepare();
  EXPECT_EQ(rope.getMesh()->positions.back().x, built.back().x) << "the tick has not moved: same shape";
  nextTick();
  rope.prepare();
  expectNear(rope.getMesh()->positions.back(), {0, 0, 10}, 1e-4f, "rebuilt to the moved end");
}

// Unlike a moved node, setEnd() and setLength() mark the shape as outdated, so pointAt() answers
// with the new one without a tick. End index 2 is refused with an error.
TEST_F(LinkaTest, ChangedEndsAndLengthRebuildAtOnce) {
  INode3D end;
  end.setPosition({10, 0, 0});
  Linka rope(nullptr, {0, 0, 0}, &end, {0, 0, 0}, 5, 5);
  rope.windSource = &wind;
  rope.prepare();
  rope.setEnd(1, &end, {0, 2, 0});
  expectNear(rope.pointAt(1), {10, 2, 0}, 1e-4f, "new offset");
  rope.setLength(30);
  EXPECT_LT(rope.pointAt(0.5f).y, -1) << "longer: sags";
  LogCapture log;
  rope.setEnd(2, nullptr, {});
  EXPECT_TRUE(log.has("Linka", "setEnd", LOG_ERROR));
}

// No prepare() comes first: pointAt() builds the shape itself. The three points lie at z = 0, 2
// and 4, so t = 0.25 falls halfway between the first two, at z = 1.
TEST_F(LinkaTest, PointAtClampsAlongTheRope) {
  Linka rope(nullptr, {0, 0, 0}, nullptr, {0, 0, 4}, 3, 1);
  rope.windSource = &wind;
  expectNear(rope.pointAt(-1), {0, 0, 0}, 1e-5f, "before the start");
  expectNear(rope.pointAt(0.25f), {0, 0, 1}, 1e-5f, "between points");
  expectNear(rope.pointAt(7), {0, 0, 4}, 1e-5f, "past the end");
}

// A line needs two points, so a count of 1 is raised to 2 with a warning.
TEST_F(LinkaTest, TooFewPointsBecomeTwo) {
  LogCapture log;
  Linka rope(nullptr, {0, 0, 0}, nullptr, {0, 0, 4}, 1, 1);
  EXPECT_EQ(rope.pointCount, 2);
  EXPECT_TRUE(log.has("Linka", "Linka", LOG_WARN));
  rope.windSource = &wind;
  expectNear(rope.pointAt(1), {0, 0, 4}, 1e-5f, "still reaches its end");
}

// The ends are 10 apart (6, 8, 10), which gives a sphere of radius 5 around their midpoint.
TEST_F(LinkaTest, BoundsSpanTheEnds) {
  Linka rope(nullptr, {0, 0, 0}, nullptr, {6, 8, 0}, 3, 1);
  rope.windSource = &wind;
  rope.prepare();
  rope.invalidateBounds();
  expectNear(rope.getBounds().centre, {3, 4, 0}, 1e-5f);
  EXPECT_NEAR(rope.getBounds().radius, 5, 1e-4f);
}

class LinkaPixels : public SceneGL {};

TEST_F(LinkaPixels, DrawsItsLineInTheMaterialColour) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Szmatex wind;
  Linka rope(nullptr, {-1, 0, -4}, nullptr, {1, 0, -4}, 4, 1);
  rope.windSource = &wind;
  CountedRef<CMaterial> red = CountedRef<CMaterial>::adopt(new CMaterial);
  red->setFromText("#FFFF0000", CMaterial::ALL);
  // Without lighting the pixels have exactly the material's colour and can be compared for
  // equality.
  red->lighting = false;
  rope.setMaterial(red.get());
  rope.noCull = true;
  rope.visit();
  int redPixels = 0;
  // Nine rows around the middle are searched, since the exact row a thin line falls on depends on
  // rasterization.
  for (int y = 28; y <= 36; y++) redPixels += colourAt(32, y) == 0xff0000u;
  EXPECT_GE(redPixels, 1) << "the rope crosses the middle column";
  EXPECT_NE(colourAt(32, 10), 0xff0000u) << "nothing far off the line";
  // Line width is global GL state, so a width left behind would change lines drawn later.
  GLint width = 0;
  glGetIntegerv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1) << "line width reset";
}

}  // namespace
