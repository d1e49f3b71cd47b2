// tests/canvas/simple_cam_rotator_test.cpp - SimpleCamRotator: drags turning the camera in its own frame, re-squaring and flick spin.
#include "canvas/simple_cam_rotator.h"

#include "sim/camera/simple_camera.h"
#include "tests/canvas/refresh_counter.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Drives a SimpleCamRotator with mouse presses, moves and releases and compares the resulting
// camera orientation with turns computed separately. A move during a drag turns the camera about
// its own axes, and the last such step becomes the spin that spinStep repeats after the release. A
// refresh counter on the drawing shows when a redraw was requested. Further tests leave out the
// drawing or the camera.
constexpr double EPS = 1e-9;

void expectNear(const Pt3D& a, const Pt3D& b, const char* note) {
  EXPECT_NEAR(a.x, b.x, EPS) << note;
  EXPECT_NEAR(a.y, b.y, EPS) << note;
  EXPECT_NEAR(a.z, b.z, EPS) << note;
}

// The product of two axes is their dot product, so the nine combinations must give 1 for an axis
// with itself and 0 for two different ones.
bool isOrthonormal(const Orient& o, double eps) {
  const Pt3D* axes[3] = {&o.x, &o.y, &o.z};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      if (std::fabs(*axes[i] * *axes[j] - (i == j ? 1 : 0)) > eps) return false;
  return true;
}

class RotatorTest : public ::testing::Test {
 protected:
  // Starting from a tilted orientation keeps the camera's axes apart from the world's, so a turn
  // about the wrong set would show.
  void SetUp() override { camera.setRotation(start); }
  // Press at (x0, y0), one move to (x1, y1), release.
  void drag(int x0, int y0, int x1, int y1) {
    EXPECT_EQ(rotator.mouseDown(x0, y0, MouseInput::FIRST_BUTTON), MouseInput::FIRST_BUTTON);
    rotator.mouseMove(x1, y1, MouseInput::FIRST_BUTTON);
    rotator.mouseUp(x1, y1, MouseInput::FIRST_BUTTON);
  }

  const Pt3D start{0.3, -0.4, 0.7};
  SimpleCamera camera;
  CanvasDrawing drawing;
  RefreshCounter backEnd{&drawing};
  SimpleCamRotator rotator{&camera, &drawing};
};

TEST_F(RotatorTest, FiftyPixelsTurnOneRadianAboutTheCamerasOwnAxis) {
  struct Case {
    int dx, dy;            // pointer motion
    Pt3D Orient::*axis;    // the camera axis turned about, which stays
    Pt3D Orient::*moving;  // an axis that turns by the angle
    double angle;
    const char* note;
  };
  // Moving left or up counts as positive: -50 pixels give +1 radian, and 25 pixels to the right
  // give -0.5.
  const Case cases[] = {
      {-50, 0, &Orient::z, &Orient::x, 1, "50 pixels left: +1 about z"},
      {25, 0, &Orient::z, &Orient::x, -0.5, "25 pixels right: -0.5 about z"},
      {0, -50, &Orient::y, &Orient::x, 1, "50 pixels up: +1 about y"},
  };
  for (const Case& c : cases) {
    camera.setRotation(start);
    const Orient before = camera.getOrient();
    drag(100, 100, 100 + c.dx, 100 + c.dy);
    const Orient after = camera.getOrient();
    expectNear(after.*c.axis, before.*c.axis, c.note);
    // The arc cosine yields only the size of the angle, so the direction of the turn is checked
    // separately below.
    EXPECT_NEAR(std::acos(after.*c.moving * (before.*c.moving)), std::fabs(c.angle), EPS) << c.note;
    // The sign: the turn about the camera's axis, in the camera's frame.
    Orient local;
    // Expresses the new orientation in the frame of the old one, which leaves just the turn
    // itself; its angles are then zero except for the one axis.
    before.revTransformOrient(local, after);
    expectNear(local.getAngles(), c.axis == &Orient::z ? Pt3D(0, 0, c.angle) : Pt3D(0, c.angle, 0), c.note);
  }
  // One refresh for each of the three moves; the presses and releases ask for none.
  EXPECT_EQ(backEnd.refreshes, 3);
}

TEST_F(RotatorTest, MovesWithoutAPressTurnNothing) {
  rotator.mouseMove(0, 0, 0);
  // A second move is needed because the first could merely set a reference point; only from here
  // would a wrongly started drag have a distance to turn by.
  rotator.mouseMove(80, 30, 0);
  EXPECT_EQ(camera.getOrient(), Orient(start));
  EXPECT_EQ(backEnd.refreshes, 0);
}

TEST_F(RotatorTest, TheThousandAndFirstRotationSquaresTheAxesUp) {
  Orient skewed(start);
  // The stretched axis has a dot product of 1.21 with itself, far outside the 1e-3 tolerance, and
  // plain rotations preserve that error.
  skewed.x = skewed.x * 1.1;
  camera.setOrient(skewed);
  rotator.mouseDown(0, 0, MouseInput::FIRST_BUTTON);
  // Alternating between x = 1 and x = 0 makes every move a real rotation of one pixel, so exactly
  // 1000 are counted, while the turns cancel in pairs.
  for (int i = 1; i <= 1000; i++) rotator.mouseMove(i % 2 ? 1 : 0, 0, MouseInput::FIRST_BUTTON);
  EXPECT_FALSE(isOrthonormal(camera.getOrient(), 1e-3));
  rotator.mouseMove(1, 0, MouseInput::FIRST_BUTTON);
  EXPECT_TRUE(isOrthonormal(camera.getOrient(), 1e-12));
}

TEST_F(RotatorTest, AFlickedViewTurnsOnByItsLastStepUntilTheNextPress) {
  rotator.mouseDown(100, 100, MouseInput::FIRST_BUTTON);
  rotator.mouseMove(90, 100, MouseInput::FIRST_BUTTON);
  EXPECT_EQ(rotator.spinStep(), 0) << "no spin while dragging";
  rotator.mouseMove(95, 98, MouseInput::FIRST_BUTTON);  // last step: -0.1 about z, 0.04 about y
  rotator.mouseUp(95, 98, MouseInput::FIRST_BUTTON);
  const int refreshes = backEnd.refreshes;
  const Orient released = camera.getOrient();
  for (int i = 0; i < 30; i++) EXPECT_EQ(rotator.spinStep(), 1);
  EXPECT_EQ(backEnd.refreshes, refreshes + 30);
  // Thirty undamped steps of (0, 0.04, -0.1) in the camera's frame.
  Orient expected = released;
  // The steps are composed one after another, since thirty times the angles would not describe the
  // same turn when two axes are involved.
  for (int i = 0; i < 30; i++) {
    Orient next;
    expected.transformOrient(next, Orient(Pt3D(0, 0.04, -0.1)));
    expected = next;
  }
  expectNear(camera.getOrient().x, expected.x, "x after 30 spin steps");
  expectNear(camera.getOrient().z, expected.z, "z after 30 spin steps");

  // A press and release without a move in between leaves no last step to repeat, which is how a
  // click stops the spin.
  rotator.mouseDown(95, 98, MouseInput::FIRST_BUTTON);
  rotator.mouseUp(95, 98, MouseInput::FIRST_BUTTON);
  const Orient stopped = camera.getOrient();
  EXPECT_EQ(rotator.spinStep(), 0);
  EXPECT_EQ(camera.getOrient(), stopped);
}

TEST_F(RotatorTest, APresetSpinTurnsFromTheStartAndATinyOneDoesNot) {
  // Both angles are below the size that counts as a spin, so the step does nothing; 0.0002 on one
  // axis is already enough.
  rotator.setSpin(0.00005, -0.00009);
  EXPECT_EQ(rotator.spinStep(), 0);
  EXPECT_EQ(camera.getOrient(), Orient(start));
  rotator.setSpin(0.0002, 0);
  EXPECT_EQ(rotator.spinStep(), 1);
  EXPECT_NE(camera.getOrient(), Orient(start));
}

TEST(SimpleCamRotator, WithoutARedrawTargetASpinTurnsButReportsNoRedraw) {
  SimpleCamera camera;
  SimpleCamRotator rotator(&camera, nullptr);
  rotator.setSpin(0.5, 0);
  // The return value reports a requested redraw, not a turn: without a drawing it is 0 although
  // the camera has moved.
  EXPECT_EQ(rotator.spinStep(), 0);
  // The first spin angle acts about z, so that axis stays while the orientation as a whole
  // changes.
  expectNear(camera.getOrient().z, Pt3D(0, 0, 1), "turned about z");
  EXPECT_NE(camera.getOrient(), Orient::identity);
}

TEST(SimpleCamRotatorWithoutCamera, DragsAndSpinsTurnNothing) {
  SimpleCamRotator rotator(nullptr, nullptr);
  EXPECT_EQ(rotator.mouseDown(10, 10, MouseInput::FIRST_BUTTON), MouseInput::FIRST_BUTTON);
  rotator.mouseMove(60, 30, MouseInput::FIRST_BUTTON);
  rotator.mouseUp(60, 30, MouseInput::FIRST_BUTTON);
  EXPECT_EQ(rotator.spinStep(), 0) << "a flick without a camera turns nothing";
}

}  // namespace
