// tests/desktop/app/startup_menu_test.cpp - the main menu opened by a command line at start-up, before the screen's first layout: it shows its rows.
#include "desktop/app/app_screen.h"
#include "desktop/app/gl_display.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/app/shipped_app.h"
#include <algorithm>

namespace {

class StartupMenu : public ShippedApp {
 protected:
  void SetUp() override {
    commandLines = {"GLDisplay.menu_visible = 1;"};
    ShippedApp::SetUp();
  }
};

TEST_F(StartupMenu, AMenuOpenedByACommandLineShowsItsRows) {
  auto* display = dynamic_cast<GLDisplay*>(appSimulator()->runningInterface);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->getMenuVisible(), 1);
  GUIPageNavigator* navigator = appScreen()->navigator;
  const Rectf panel = navigator->getScreenRect();
  EXPECT_EQ(panel.x, 0);
  EXPECT_EQ(panel.height, H);
  EXPECT_GT(panel.width, W / 5) << "the menu panel has its share of the screen";
  GUIFlip* flip = navigator->getFlip();
  ASSERT_TRUE(flip && !flip->pages.empty());
  EXPECT_EQ(flip->pages[0]->getScreenRect().width, panel.width) << "the main menu fills it";
  // Rows, texts and the background picture: not one flat colour.
  const std::vector<uint8_t> picture = shot();
  int low = 255, high = 0;
  for (int y = 0; y < H; y += 3)
    for (int x = 0; x < int(panel.width); x += 3) {
      const int g = picture[size_t((y * W + x) * 4 + 1)];
      low = std::min(low, g);
      high = std::max(high, g);
    }
  EXPECT_GT(high - low, 60);
}

}  // namespace
