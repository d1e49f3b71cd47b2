// tests/canvas/simple_cam_zoom_rotator_test.cpp - SimpleCamZoomRotator: wheel steps zoom without starting or ending a drag.
#include "canvas/simple_cam_zoom_rotator.h"

#include "sim/camera/simple_camera.h"
#include "tests/canvas/refresh_counter.h"
#include <gtest/gtest.h>

namespace {

// Sends wheel flags and ordinary button presses to a SimpleCamZoomRotator and watches the camera's
// distance and orientation. A wheel step arrives as a press, changes the distance at once and
// requests one redraw, without touching the state of a drag. Both directions are tested: a wheel
// step alone must not start a drag, and one in the middle of a drag must not end it.
class ZoomRotatorTest : public ::testing::Test {
 protected:
  void SetUp() override { camera.setDistance(10); }
  SimpleCamera camera;
  CanvasDrawing drawing;
  RefreshCounter backEnd{&drawing};
  SimpleCamZoomRotator rotator{&camera, &drawing};
};

TEST_F(ZoomRotatorTest, AWheelStepScalesTheDistanceByOnePointTwo) {
  struct Case {
    int32_t flags;
    double distance;
    const char* note;
  };
  // From 10, a step out gives 10 * 1.2 = 12 and a step in gives 10 / 1.2, about 8.33.
  const Case cases[] = {
      {MouseInput::WHEEL_OUT, 12, "out"},
      {MouseInput::WHEEL_IN, 10 / 1.2, "in"},
      {MouseInput::WHEEL_OUT | MouseInput::WHEEL_IN, 12, "both: out wins"},
  };
  for (const Case& c : cases) {
    camera.setDistance(10);
    const int refreshes = backEnd.refreshes;
    // A wheel press returns 0, whereas a press that begins a drag returns its button.
    EXPECT_EQ(rotator.mouseDown(5, 5, c.flags), 0) << c.note;
    EXPECT_DOUBLE_EQ(camera.getDistance(), c.distance) << c.note;
    EXPECT_EQ(backEnd.refreshes, refreshes + 1) << c.note;
    // No drag began: a move turns nothing.
    rotator.mouseMove(60, 5, c.flags);
    EXPECT_EQ(camera.getOrient(), Orient::identity) << c.note;
    rotator.mouseUp(60, 5, c.flags);
  }
}

TEST_F(ZoomRotatorTest, AWheelStepDuringADragLeavesItGoing) {
  EXPECT_EQ(rotator.mouseDown(100, 100, MouseInput::FIRST_BUTTON), MouseInput::FIRST_BUTTON);
  rotator.mouseDown(100, 100, MouseInput::WHEEL_IN);
  // This release belongs to the wheel, so it must not be taken for the end of the drag begun with
  // the first button.
  rotator.mouseUp(100, 100, MouseInput::WHEEL_IN);
  rotator.mouseMove(50, 100, MouseInput::FIRST_BUTTON);
  // From x = 100 to x = 50 is 50 pixels left, which is +1 radian about z; the drag still measures
  // from its own press.
  EXPECT_NEAR(camera.getOrient().getAngles().z, 1, 1e-9);
  rotator.mouseUp(50, 100, MouseInput::FIRST_BUTTON);
  const Orient after = camera.getOrient();
  rotator.mouseMove(0, 100, MouseInput::FIRST_BUTTON);
  EXPECT_EQ(camera.getOrient(), after) << "the plain release ended the drag";
}

}  // namespace
