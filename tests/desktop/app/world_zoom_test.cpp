// tests/desktop/app/world_zoom_test.cpp - the mouse wheel over the world view of the running application: the ground stays on screen, zooming in stops short of the near plane.
#include "desktop/app/app_idle.h"
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/gl_display.h"
#include "desktop/app/glut_input.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/scene/view3df.h"
#include "sim/camera/camera.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/app/running_app.h"
#include "tests/desktop/app/screen_buffer.h"
#include "tests/foundation/temp_dir.h"
#include "tests/shell/fixed_pacing_clock.h"
#include <GL/freeglut.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int W = 640, H = 480;
constexpr int WORLD_WITHOUT_PANORAMA = 31 & ~1;
constexpr int GLUT_WHEEL_UP = 3, GLUT_WHEEL_DOWN = 4;  // up zooms out, down zooms in

// The application with no command line over the resources the build put
// beside the program, the panorama off, so that what is not the ground in
// the middle of the view is the screen's clear colour.
class WorldZoom : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(ZYLO_PROGRAM_DATA, dir.path() + "/res", std::filesystem::copy_options::recursive);
    clock.step = 0.001;
    ASSERT_TRUE(app.start(dir.path(), W, H, [this] { appSetPacingClock(&clock); }));
    buffer = std::make_unique<ScreenBuffer>(W, H);
    ASSERT_TRUE(buffer->ok());
    auto* display = dynamic_cast<GLDisplay*>(appSimulator()->runningInterface);
    ASSERT_NE(display, nullptr);
    frames(100);  // past the start-up's hourglass
    display->setWorldVisibility(WORLD_WITHOUT_PANORAMA);
    frames(2);
    view = appFrameObjects().mainView;
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->camera, nullptr);
  }
  void TearDown() override { appSetPacingClock(nullptr); }
  void frames(int n) {
    for (int i = 0; i < n; i++) {
      guiIdle();
      guiRender();
    }
  }
  // One notch through the GLUT mouse callback, at the middle of the window.
  void notch(int button) {
    appMouseCallback(button, GLUT_DOWN, W / 2, H / 2);
    frames(5);
  }
  // The share of the middle third of the screen that is not the clear colour.
  double groundShare() {
    const std::vector<uint8_t> shot = buffer->read();
    int ground = 0, all = 0;
    for (int y = H / 3; y < 2 * H / 3; y += 4)
      for (int x = W / 3; x < 2 * W / 3; x += 4) {
        const uint8_t* p = &shot[size_t((y * W + x) * 4)];
        const int clear = int(GUI_CLEAR_COLOR & 0xff);
        all++;
        if (std::abs(p[0] - clear) + std::abs(p[1] - clear) + std::abs(p[2] - clear) > 12) ground++;
      }
    return double(ground) / all;
  }

  TempDir dir;
  FixedPacingClock clock;  // outlives the application
  RunningApp app;
  std::unique_ptr<ScreenBuffer> buffer;  // bound while it lives
  View3DF* view = nullptr;
};

TEST_F(WorldZoom, TenNotchesInLeaveTheGroundOnScreen) {
  ASSERT_GT(groundShare(), 0.9) << "the starting view looks at the ground";
  const double start = view->camera->getDistance();
  for (int i = 1; i <= 10; i++) {
    notch(GLUT_WHEEL_DOWN);
    EXPECT_GT(groundShare(), 0.9) << "after notch " << i << " at distance " << view->camera->getDistance();
  }
  EXPECT_LT(view->camera->getDistance(), start / 2) << "the wheel zoomed in";
}

// Far more notches than the way to the floor: the camera stops there with
// the ground still drawn, and the first notch out moves it away again.
TEST_F(WorldZoom, ZoomingInStopsAtTheMinimumDistanceAndZoomingOutStillWorks) {
  for (int i = 0; i < 40; i++) notch(GLUT_WHEEL_DOWN);
  const double nearest = view->camera->getDistance();
  EXPECT_GE(nearest, MIN_CAMERA_DISTANCE);
  EXPECT_GT(view->nearPlane, 0);
  EXPECT_LT(view->nearPlane, nearest) << "the look point lies beyond the near plane";
  EXPECT_GT(groundShare(), 0.9);
  notch(GLUT_WHEEL_DOWN);
  EXPECT_DOUBLE_EQ(view->camera->getDistance(), nearest) << "stopped";
  notch(GLUT_WHEEL_UP);
  EXPECT_GT(view->camera->getDistance(), nearest * 1.1) << "the first notch out counts";
  EXPECT_GT(groundShare(), 0.9);
}

}  // namespace
