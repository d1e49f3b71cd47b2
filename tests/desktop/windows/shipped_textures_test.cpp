// tests/desktop/windows/shipped_textures_test.cpp - the whole application over the shipped data finds every GUI picture it asks for.
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/app/gl_display.h"
#include "desktop/app/menu_table_spec.h"
#include "desktop/app/pmenu_model.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "desktop/render/texture/texture_image.h"
#include "desktop/render/texture/texture_loader.h"
#include "desktop/windows/vr/gl_display_vr_link.h"
#include "desktop/windows/vr/panel_tiles.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include "desktop/windows/vr/vr_mode_switch.h"
#include "desktop/windows/vr/vr_welcome_background.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/app/running_app.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/desktop/windows/shipped_resources.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "foundation/log/logger_base.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kShowControls = 16;  // user interaction bit: the menu's show row

// The textures the log says were not found, one a line. A show's picture
// ("menu_show_" + its name) comes with the show, and the test's show has none.
std::string missingTextures(const LogCapture& log) {
  const std::string error = "Error while loading texture: ";
  std::string missing;
  for (const LogCapture::Entry& e : log.entries())
    if (e.text.find(error) != std::string::npos && e.text.find(error + "menu_show_") == std::string::npos)
      missing += e.text + "\n";
  return missing;
}

class ShippedTextures : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; i++) {
      guiIdle();
      guiRender();
    }
  }

  LogCapture log{LOGGER_ALWAYS_RECEIVE};  // the application's own logger above it keeps what it prints
  TempDir dir;
  RunningApp app;
};

TEST_F(ShippedTextures, StartMenuFocusAndVRModeFindEveryPicture) {
  copyShippedResources(ZYLO_DATA_DIR, dir.path() + "/res");
  // A show of its own to choose.
  std::ofstream(dir.path() + "/res/scripts/tour.show") << "show:\nname:Tour\n\n";
  ASSERT_TRUE(app.start(dir.path(), 640, 480, installVRMode));
  frames(3);
  EXPECT_EQ(missingTextures(log), "") << "start-up";

  auto* display = dynamic_cast<GLDisplay*>(appSimulator()->runningInterface);
  ASSERT_NE(display, nullptr);
  // The show row: a choice with its value outline and the indicator of its page.
  display->setUserInteraction(display->getUserInteraction() | kShowControls);
  display->setMenuVisible(1);
  frames(20);
  guiKey(kGuiKeyDown, 0);
  frames(10);
  EXPECT_NE(guiAppRoot()->getFocused(), nullptr) << "an arrow focuses a control";
  EXPECT_EQ(missingTextures(log), "") << "menu and focus";

  // The show chooser: a page with a back button that shows text.
  GUIFlip* flip = appScreen()->navigator->getFlip();
  ASSERT_TRUE(flip && !flip->pages.empty());
  auto* menu = dynamic_cast<MenuTableSpec*>(flip->pages[0]);
  ASSERT_NE(menu, nullptr);
  const int row = menu->model->findItem(MenuTableSpec::SHOW_ID);
  ASSERT_GE(row, 0);
  menu->activateRow(row);
  frames(10);
  EXPECT_EQ(flip->pages.size(), 2u);
  EXPECT_EQ(missingTextures(log), "") << "a page opened from the menu";

  display->setMode(1);
  frames(3);
  EXPECT_EQ(missingTextures(log), "") << "VR mode";
}

// The welcome's outlines drawn on their tiles give the window the pixels the
// whole stretched pictures give.
TEST_F(ShippedTextures, TheWelcomeOutlinesOnTheirTilesLookAsTheWholePictures) {
  copyShippedResources(ZYLO_DATA_DIR, dir.path() + "/res");
  ASSERT_TRUE(app.start(dir.path(), glwindow::kWidth, glwindow::kHeight, installVRMode));
  auto* display = dynamic_cast<GLDisplay*>(appSimulator()->runningInterface);
  ASSERT_NE(display, nullptr);
  display->setMode(1);
  frames(3);
  ASSERT_TRUE(vrAppGUI() && vrAppGUI()->welcome());
  VRWelcome::Background& outlines = *vrAppGUI()->welcome()->background();
  // Textures load a few a frame.
  for (int i = 0; i < 200 && !isTextureReady(outlines.outline(0)->texture); i++) frames(1);
  ASSERT_TRUE(isTextureReady(outlines.outline(0)->texture));
  const auto drawn = [&](const std::function<void()>& draw) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    std::vector<unsigned char> rgba(size_t(glwindow::kWidth * glwindow::kHeight * 4));
    glReadPixels(0, 0, glwindow::kWidth, glwindow::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  };
  const std::vector<unsigned char> tiled = drawn([&] { outlines.draw(); });
  // The same time again, each picture whole, added as the tiles are.
  const std::vector<unsigned char> whole = drawn([&] {
    GLCTarget& gl = GLCTarget::instance();
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE);
    for (int k = 0; k < VRWelcome::Background::OUTLINES; k++) {
      GUIImage* image = outlines.outline(k);
      const Matrix4 found = gl.currentMatrix();
      gl.translatef(image->getRect().x, image->getRect().y, 0);
      image->draw();
      gl.loadMatrix(found);
    }
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  });
  int lit = 0, apart = 0;
  for (size_t i = 0; i < tiled.size(); i += 4) {
    lit += whole[i] > 8;
    apart += std::abs(int(tiled[i]) - int(whole[i])) > 2;
  }
  EXPECT_GT(lit, glwindow::kWidth) << "outlines on the window";
  EXPECT_EQ(apart, 0);
}

// Pictures of controls the running application reaches only with a shop, a
// bubble, a check box or a slider: each name the GUI asks for loads as an image.
TEST(ShippedTextureFiles, EveryPictureTheGuiNamesLoads) {
  const std::string kept = textureDirectory();
  VirtFileSystem* keptFiles = VirtFILE::vfs;
  StdioFileSystem disk;
  VirtFILE::selectFileSystem(&disk);
  textureDirectory() = std::string(ZYLO_DATA_DIR) + "/desktop/textures/";
  for (const char* name :
       {"faketex", "focusring", "navbar", "backbutton", "rounded", "rounded-outline", "roundwithoutline", "dot",
        "horiz-glass-bar", "gray-button-border", "submenu-indicator", "checkmark", "checkmarkbox", "checkmarkinbox",
        "slider-bg-2", "slider-bg-line", "vertscroll", "vertscroll-bright", "horizscroll", "horizscroll-bright",
        "bubblemask", "bubbleczubek", "balloonheart", "whitesquareshadow", "glassborder", "close-icon", "share_www",
        "share_fb", "share_tip", "share_tip_2", "extract", "bottle-empty", "shopid_tip1", "shopid_tip2", "shopid_tip3",
        "shopid_tip4", "shopid_tip5"}) {
    TextureImage image;
    loadImage(name, image, true);
    EXPECT_NE(image.pixels, nullptr) << name;
  }
  textureDirectory() = kept;
  VirtFILE::selectFileSystem(keptFiles);
}

// The welcome's outlines are drawn on the tiles of their picture that hold its
// line: most of the picture is left out, and no texel with alpha is.
TEST(ShippedTextureFiles, TheWelcomeOutlinesTilesHoldItsLineAndLeaveMostOfItOut) {
  const std::string kept = textureDirectory();
  VirtFileSystem* keptFiles = VirtFILE::vfs;
  StdioFileSystem disk;
  VirtFILE::selectFileSystem(&disk);
  textureDirectory() = std::string(ZYLO_DATA_DIR) + "/desktop/textures/";
  TextureImage image;
  loadImage("vr-outline", image, true);
  textureDirectory() = kept;
  VirtFILE::selectFileSystem(keptFiles);
  ASSERT_NE(image.pixels, nullptr);
  ASSERT_EQ(image.bytesPerPixel, 4);
  const std::vector<Rectf> tiles =
      panelTiles(image.pixels, image.width, image.height, VRWelcome::Background::TILE_TEXELS);
  std::vector<bool> inTile(size_t(image.width) * size_t(image.height), false);
  float area = 0;
  for (const Rectf& t : tiles) {
    area += t.width * t.height;
    for (int y = int(t.y); y < int(t.y + t.height); y++)
      for (int x = int(t.x); x < int(t.x + t.width); x++) inTile[size_t(y) * size_t(image.width) + size_t(x)] = true;
  }
  EXPECT_LT(area, 0.5f * float(image.width * image.height)) << "most of the fill is left out";
  int left = 0;
  for (int y = 0; y < image.height; y++)
    for (int x = 0; x < image.width; x++) {
      const size_t i = size_t(y) * size_t(image.width) + size_t(x);
      left += image.pixels[i * 4 + 3] != 0 && !inTile[i];
    }
  EXPECT_EQ(left, 0) << "texels of the line outside every tile";
}

}  // namespace
