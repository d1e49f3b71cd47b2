// tests/desktop/app/screen_capture_test.cpp - the screen picture: the GUI's screen size, RGBA, bottom row first.
#include "desktop/app/screen_capture.h"

#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/render/texture/texture_image.h"
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The picture is the frame buffer as GL reads it from (0, 0): the bottom row first.
TEST(ScreenCapture, ReadsTheFrameItDrawsAtTheGUIsScreenSize) {
  guiServices() = GUIServices();
  char name[] = "host";
  char* argv[] = {name, nullptr};
  GUIScreen screen;
  screen.width = 120;
  screen.height = 90;
  guiInit(screen, 1, argv);
  for (int i = 0; i < 4 && guiStartupState() != 0; i++) guiRender();
  ASSERT_EQ(guiStartupState(), 0);
  std::unique_ptr<TextureImage> image(guiCaptureScreen());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 120);
  EXPECT_EQ(image->height, 90);
  EXPECT_EQ(image->bytesPerPixel, 4);
  std::vector<uint8_t> frame(120 * 90 * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 120, 90, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), image->pixels));
  guiShutdown();
}

}  // namespace
