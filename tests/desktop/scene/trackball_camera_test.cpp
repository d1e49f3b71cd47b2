// tests/desktop/scene/trackball_camera_test.cpp - TrackballCamera: drags inside and along the rim, flick spin, spin steps, tiny views.
#include "desktop/scene/trackball_camera.h"

#include "desktop/base/app_clock.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int32_t BUTTON = MouseInput::FIRST_BUTTON;
constexpr double EPS = 1e-9;

void expectNear(const Pt3D& a, const Pt3D& b, const char* note) {
  EXPECT_NEAR(a.x, b.x, EPS) << note;
  EXPECT_NEAR(a.y, b.y, EPS) << note;
  EXPECT_NEAR(a.z, b.z, EPS) << note;
}

// Compares all three axes, so a roll about the viewing axis shows up as well as a change of
// direction.
void expectNear(const Orient& a, const Orient& b, const char* note) {
  expectNear(a.x, b.x, note);
  expectNear(a.y, b.y, note);
  expectNear(a.z, b.z, note);
}

// The angles are taken in the frame of o, not of the world. This is the counterpart of
// revTransformOrient in flick(), so a turn measured there can be applied here.
Orient turned(const Orient& o, const Pt3D& angles) {
  Orient out;
  o.transformOrient(out, Orient(angles));
  return out;
}

class TrackballTest : public ::testing::Test {
 protected:
  // The camera times its drag samples by the app clock. Setting it by hand decides whether a
  // release counts as a flick, however fast the test runs.
  void SetUp() override { setAppTime(10); }
  void TearDown() override { setAppTime(-1); }
  // A move at time t.
  void moveAt(double t, int x, int y) {
    setAppTime(t);
    camera.mouseMove(x, y, BUTTON);
  }
  // Press at 10, moves to the right at 10.0 and 10.12; returns the turn between them.
  Pt3D flick() {
    EXPECT_EQ(camera.mouseDown(40, 45, BUTTON), 1);
    moveAt(10.0, 45, 45);
    const Orient older = camera.getOrient();
    // This move comes too soon to replace the older sample, so the turn that becomes the spin
    // still runs from 10.0 to 10.12.
    moveAt(10.05, 48, 46);
    moveAt(10.12, 52, 47);
    Orient between;
    // Expresses the latest orientation relative to the older one, which leaves only the turn made
    // between them.
    older.revTransformOrient(between, camera.getOrient());
    return between.getAngles();
  }

  TrackballCamera camera;
};

TEST_F(TrackballTest, StartsAsDescribedAndPlacesTheEyeBehindTheTarget) {
  EXPECT_EQ(camera.getDistance(), 5);
  EXPECT_EQ(camera.getViewAngle(), 50);
  EXPECT_EQ(camera.getOrient(), Orient::identity);
  camera.setTarget(Pt3D(1, 2, 3));
  // A quarter turn about z points the viewing axis along +y. The eye sits 5 units back from the
  // target along it, so y is 2 - 5 = -3.
  camera.setRotation(Pt3D(0, 0, M_PI / 2));
  expectNear(camera.getPosition(), Pt3D(1, 2 - 5, 3), "looking along +y");
}

TEST_F(TrackballTest, OnlyTheFirstButtonStartsADrag) {
  EXPECT_EQ(camera.mouseDown(50, 50, MouseInput::SECOND_BUTTON), 0);
  camera.mouseMove(70, 60, MouseInput::SECOND_BUTTON);
  EXPECT_EQ(camera.getOrient(), Orient::identity);
  EXPECT_EQ(camera.mouseDown(50, 50, BUTTON), 1);
  camera.mouseMove(70, 60, BUTTON);
  EXPECT_NE(camera.getOrient(), Orient::identity);
  // A release of another button leaves the drag going.
  camera.mouseUp(70, 60, MouseInput::SECOND_BUTTON);
  const Orient during = camera.getOrient();
  camera.mouseMove(50, 50, BUTTON);
  EXPECT_NE(camera.getOrient(), during);
}

TEST_F(TrackballTest, ADragInsideTheBallTurnsAsTheFormulaSays) {
  camera.mouseDown(50, 50, BUTTON);
  camera.mouseMove(60, 70, BUTTON);
  // dx 0.1, dy 0.2; nx 0.2, ny 0.4, r = hypot; times sensitivity 5.
  const double r = std::hypot(0.2, 0.4);
  // The view is 100 by 100, so the drag starts at its centre and runs straight outwards. The roll
  // term cancels, 0.04 - 0.04 = 0, and with r ≈ 0.447 the other two angles are about -0.553 and
  // -0.276.
  const Pt3D angles = Pt3D((0.1 * 0.4 - 0.2 * 0.2) * r, -0.2 * (1 - r), -0.1 * (1 - r)) * 5;
  expectNear(camera.getOrient(), Orient(angles), "one drag step");
}

TEST_F(TrackballTest, ADragAlongTheRimOnlyRollsTheView) {
  camera.setRotation(Pt3D(0.2, 0.3, -0.5));
  const Orient before = camera.getOrient();
  // Every point of this drag is more than 50 pixels from the centre (50, 50), so r counts as 1.
  // The factor 1 - r is then zero and only the roll term remains.
  camera.mouseDown(110, 40, BUTTON);
  camera.mouseMove(110, 60, BUTTON);
  camera.mouseMove(100, 95, BUTTON);
  expectNear(camera.getOrient().x, before.x, "the viewing axis stays");
  // The product is the dot product of the new y axis with the old z axis. It is zero without a
  // roll and grows as the view rolls.
  EXPECT_GT(std::fabs(camera.getOrient().y * before.z), 0.05) << "the view rolled";
}

TEST_F(TrackballTest, AReleaseLongAfterTheOlderSampleLeavesItStill) {
  struct Case {
    double releaseAt;
    const char* note;
  };
  // The age is measured from the older sample, not from the last move: 10.21 is only 0.09 s after
  // the move at 10.12 but still too late. A release at 10.15 does spin.
  const Case cases[] = {{10.21, "0.21 s after the older sample"}, {10.5, "half a second after it"}};
  for (const Case& c : cases) {
    // Setting the clock back before each press lets both cases run through the same sample times
    // on one camera.
    setAppTime(9.9);
    camera.mouseDown(40, 45, BUTTON);
    moveAt(10.0, 45, 45);
    moveAt(10.12, 52, 47);  // older sample from 10.0
    setAppTime(c.releaseAt);
    camera.mouseUp(52, 47, BUTTON);
    EXPECT_EQ(camera.getSpin(), Pt3D(0, 0, 0)) << c.note;
    const Orient released = camera.getOrient();
    EXPECT_EQ(camera.spinStep(0.1), 0) << c.note;
    EXPECT_EQ(camera.getOrient(), released) << c.note;
  }
}

TEST_F(TrackballTest, AQuickPressAndReleaseDoesNotSpin) {
  camera.mouseDown(40, 45, BUTTON);
  // The press is at 10, so the whole drag lasts 0.01 s, too short to give a spin despite its 20
  // pixels.
  moveAt(10.01, 60, 45);
  camera.mouseUp(60, 45, BUTTON);
  EXPECT_EQ(camera.getSpin(), Pt3D(0, 0, 0));
}

TEST_F(TrackballTest, AFlickSpinsOnByTheTurnOfTheLastSamplesForEverUntilThePress) {
  const Pt3D expected = flick();
  setAppTime(10.15);
  camera.mouseUp(52, 47, BUTTON);
  expectNear(camera.getSpin(), expected, "the turn from 10.0 to 10.12");
  Orient o = camera.getOrient();
  // Each step of 0.1 s applies the full turn. Any damping would add up over 500 steps and break
  // the match.
  for (int i = 0; i < 500; i++) {
    ASSERT_EQ(camera.spinStep(0.1), 1);
    o = turned(o, expected);
  }
  expectNear(camera.getOrient(), o, "500 undamped steps");
  // A press stops the spin at once, even before the mouse moves.
  EXPECT_EQ(camera.mouseDown(0, 0, BUTTON), 1);
  EXPECT_EQ(camera.getSpin(), Pt3D(0, 0, 0));
  EXPECT_EQ(camera.spinStep(0.1), 0);
}

TEST_F(TrackballTest, ASpinStepTurnsByTheShareOfOneTenthOfASecond) {
  const Pt3D spin = flick();
  setAppTime(10.15);
  camera.mouseUp(52, 47, BUTTON);
  struct Case {
    double dt;
    double share;
  };
  // The share is dt / 0.1 held between 0 and 1: 0.05 gives half, 0.3 no more than one full turn,
  // and a negative step nothing. The result is still 1 because the spin itself goes on.
  const Case cases[] = {{0.05, 0.5}, {0.1, 1}, {0.3, 1}, {0, 0}, {-0.2, 0}};
  for (const Case& c : cases) {
    const Orient before = camera.getOrient();
    EXPECT_EQ(camera.spinStep(c.dt), 1) << c.dt;
    expectNear(camera.getOrient(), turned(before, spin * c.share), "share of the spin");
  }
}

TEST_F(TrackballTest, ViewsBelowTwoByTwoTakeNoDragRotation) {
  // One side below 2 is enough to block the rotation. The camera is never reset between sizes, so
  // a turn at any of them would also fail the later checks.
  const int sizes[][2] = {{1, 1}, {1, 100}, {100, 1}, {0, 0}, {-4, 50}};
  for (const auto& size : sizes) {
    camera.setViewSize(size[0], size[1]);
    camera.mouseDown(0, 0, BUTTON);
    camera.mouseMove(3, 2, BUTTON);
    camera.mouseUp(3, 2, BUTTON);
    EXPECT_EQ(camera.getOrient(), Orient::identity) << size[0] << " x " << size[1];
  }
  camera.setViewSize(2, 2);
  camera.mouseDown(0, 0, BUTTON);
  camera.mouseMove(1, 1, BUTTON);
  EXPECT_NE(camera.getOrient(), Orient::identity) << "2 x 2 turns";
}

}  // namespace
