// tests/desktop/windows/vr/vr_mode_in_app_test.cpp - VR mode in the whole application: the display's mode 1 shows the welcome, "Continue" and leaving set the background.
#include "desktop/windows/vr/gl_display_vr_link.h"

#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/base/app_clock.h"
#include "desktop/app/gl_display.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include "desktop/windows/vr/vr_mode_switch.h"
#include "desktop/windows/vr/vr_view.h"
#include "desktop/windows/vr/vr_welcome.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/app/running_app.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The application with VR installed, started by the GUI on a 640 × 480 screen.
class VRInApp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.start(dir.path(), 640, 480, installVRMode));
    ASSERT_NE(appScreen(), nullptr);
    display = appScreen()->displayObject();
    ASSERT_NE(display, nullptr);
  }
  void TearDown() override { setAppTime(-1); }
  void frames(int n) {
    for (int i = 0; i < n; i++) guiRender();
  }
  void tap(GUIControl* c) {
    const Rectf r = c->getScreenRect();
    GUIPointerEvent e;
    e.id = 1;
    e.x = r.x + r.width / 2;
    e.y = r.y + r.height / 2;
    e.pressure = 1;
    e.type = GUIPointerEvent::Mouse;
    guiPointerBegin(1, &e);
    guiPointerEnded(1, &e);
  }
  uint32_t background() const { return appScreen()->background->color; }

  LogCapture log;
  TempDir dir;
  RunningApp app;
  GLDisplay* display = nullptr;
};

TEST_F(VRInApp, ModeOneWelcomesThenContinueAndLeavingSetTheBackground) {
  EXPECT_EQ(display->getSupportedModes(), 3);
  EXPECT_EQ(background(), GLDisplayVRLink::BACKGROUND_NORMAL);
  display->setMode(1);
  frames(2);
  VRAppGUI* app = vrAppGUI();
  ASSERT_NE(app, nullptr);
  ASSERT_NE(app->welcome(), nullptr);
  EXPECT_EQ(app->getParent(), guiAppRoot());
  EXPECT_EQ(app->welcome()->continueButton()->label.getText(), "Continue anyway") << "a desktop screen";
  tap(app->welcome()->continueButton());
  // The welcome fades out in 0.5 s: a frame now and one a second later.
  frames(1);
  setAppTime(appTime() + 1);
  frames(2);
  EXPECT_TRUE(app->view()->visible);
  EXPECT_EQ(background(), GLDisplayVRLink::BACKGROUND_VR);
  EXPECT_EQ(app->welcome(), nullptr);

  app->layoutIfNeeded();
  tap(app->closeButton());
  frames(2);
  EXPECT_FALSE(vrModeOn());
  EXPECT_EQ(display->getMode(), 0);
  EXPECT_EQ(background(), GLDisplayVRLink::BACKGROUND_NORMAL);
  EXPECT_EQ(app->getParent(), nullptr);
}

}  // namespace
