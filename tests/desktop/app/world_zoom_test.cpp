// tests/desktop/app/world_zoom_test.cpp - the mouse wheel over the world view of the running application: the ground stays on screen, zooming in stops short of the near plane.
#include "desktop/app/app_idle.h"
#include "desktop/app/gl_display.h"
#include "desktop/scene/view3df.h"
#include "sim/camera/camera.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/app/shipped_app.h"
#include <cstdlib>

namespace {

constexpr int WORLD_WITHOUT_PANORAMA = 31 & ~1;
constexpr int WHEEL_OUT = 3, WHEEL_IN = 4;

// The panorama off, so that what is not the ground in the middle of the
// view is the screen's clear colour.
class WorldZoom : public ShippedApp {
 protected:
  void SetUp() override {
    ShippedApp::SetUp();
    if (HasFatalFailure()) return;
    auto* display = dynamic_cast<GLDisplay*>(appSimulator()->runningInterface);
    ASSERT_NE(display, nullptr);
    display->setWorldVisibility(WORLD_WITHOUT_PANORAMA);
    frames(2);
    view = appFrameObjects().mainView;
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->camera, nullptr);
  }
  // The share of the middle third of the screen that is not the clear colour.
  double groundShare() {
    const std::vector<uint8_t> picture = shot();
    const int clear = int(GUI_CLEAR_COLOR & 0xff);
    int ground = 0, all = 0;
    for (int y = H / 3; y < 2 * H / 3; y += 4)
      for (int x = W / 3; x < 2 * W / 3; x += 4) {
        const uint8_t* p = &picture[size_t((y * W + x) * 4)];
        all++;
        if (std::abs(p[0] - clear) + std::abs(p[1] - clear) + std::abs(p[2] - clear) > 12) ground++;
      }
    return double(ground) / all;
  }

  View3DF* view = nullptr;
};

TEST_F(WorldZoom, TenNotchesInLeaveTheGroundOnScreen) {
  ASSERT_GT(groundShare(), 0.9) << "the starting view looks at the ground";
  const double start = view->camera->getDistance();
  for (int i = 1; i <= 10; i++) {
    wheel(WHEEL_IN);
    EXPECT_GT(groundShare(), 0.9) << "after notch " << i << " at distance " << view->camera->getDistance();
  }
  EXPECT_LT(view->camera->getDistance(), start / 2) << "the wheel zoomed in";
}

// Far more notches than the way to the floor: the camera stops there with
// the ground still drawn, and the first notch out moves it away again.
TEST_F(WorldZoom, ZoomingInStopsAtTheMinimumDistanceAndZoomingOutStillWorks) {
  for (int i = 0; i < 40; i++) wheel(WHEEL_IN);
  const double nearest = view->camera->getDistance();
  EXPECT_GE(nearest, MIN_CAMERA_DISTANCE);
  EXPECT_GT(view->nearPlane, 0);
  EXPECT_LT(view->nearPlane, nearest) << "the look point lies beyond the near plane";
  EXPECT_GT(groundShare(), 0.9);
  wheel(WHEEL_IN);
  EXPECT_DOUBLE_EQ(view->camera->getDistance(), nearest) << "stopped";
  wheel(WHEEL_OUT);
  EXPECT_GT(view->camera->getDistance(), nearest * 1.1) << "the first notch out counts";
  EXPECT_GT(groundShare(), 0.9);
}

}  // namespace
