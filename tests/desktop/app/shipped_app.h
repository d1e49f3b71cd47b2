// tests/desktop/app/shipped_app.h - ShippedApp, the whole application over a copy of the resources the build put beside the program, drawn into a screen buffer and driven through the GLUT mouse callback.
#pragma once

#include "desktop/app/app_lifecycle.h"
#include "desktop/app/glut_input.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_time.h"
#include "tests/desktop/app/running_app.h"
#include "tests/desktop/app/screen_buffer.h"
#include "tests/foundation/temp_dir.h"
#include "tests/shell/fixed_pacing_clock.h"
#include <GL/freeglut.h>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class ShippedApp : public ::testing::Test {
 protected:
  static constexpr int W = 640, H = 480;

  static constexpr double FRAME_SECONDS = 0.05;

  // The command lines given (none by default), on an application clock that
  // only the frames move; the first show runs past the start-up's hourglass.
  void SetUp() override {
    resetGlutInputState();
    setAppTime(100);
    guiUpdateTime();
    std::filesystem::copy(ZYLO_PROGRAM_DATA, dir.path() + "/res", std::filesystem::copy_options::recursive);
    clock.step = 0.001;
    ASSERT_TRUE(app.start(dir.path(), W, H, [this] { appSetPacingClock(&clock); }, commandLines));
    buffer = std::make_unique<ScreenBuffer>(W, H);
    ASSERT_TRUE(buffer->ok());
    frames(100);
  }
  void TearDown() override {
    appSetPacingClock(nullptr);
    resetGlutInputState();
    setAppTime(-1);
    guiUpdateTime();
  }
  // Each frame FRAME_SECONDS later: animations end after the same frames however loaded the machine is.
  void frames(int n) {
    for (int i = 0; i < n; i++) {
      setAppTime(appTime() + FRAME_SECONDS);
      guiUpdateTime();
      guiIdle();
      guiRender();
    }
  }
  // A left click at (x, y) of the window, a frame between press and release, then a second of frames.
  void click(float x, float y) {
    appMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, int(x), int(y));
    frames(1);
    appMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, int(x), int(y));
    frames(20);
  }
  // One wheel notch at the middle of the window (GLUT button 3 up, zooming out; 4 down, zooming in).
  void wheel(int button) {
    appMouseCallback(button, GLUT_DOWN, W / 2, H / 2);
    frames(5);
  }
  // RGBA rows from the top.
  std::vector<uint8_t> shot() { return buffer->read(); }

  std::vector<std::string> commandLines;  // set before SetUp
  TempDir dir;
  FixedPacingClock clock;  // outlives the application
  RunningApp app;
  std::unique_ptr<ScreenBuffer> buffer;  // bound while it lives
};
