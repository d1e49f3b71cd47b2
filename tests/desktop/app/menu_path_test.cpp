// tests/desktop/app/menu_path_test.cpp - the main menu's page path: read from the navigator, opened page by page.
#include "desktop/app/menu_path.h"

#include "desktop/gui/menu/gui_menu_default_bright_style.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/navigation/gui_navigation_bar.h"
#include "desktop/gui/navigation/gui_navigation_bar_style.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "tests/desktop/gui/menu/gui_menu_test_model.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using guitest::TestItem;
using guitest::TestModel;

// main: display (colors (plain), fast switch), sound switch, reset action.
class MenuPath : public ::testing::Test {
 protected:
  // The models are built from the innermost page outwards, because each submenu row is given its
  // finished model. The fast, sound and reset rows are kept so that a test can see whether they
  // were touched.
  void SetUp() override {
    auto colors = std::make_shared<TestModel>();
    colors->add(MenuItemType::Plain, "Red", "red");
    auto display = std::make_shared<TestModel>();
    display->add(MenuItemType::SubMenu, "Colors", "colors")->sub = colors;
    fast = display->add(MenuItemType::Boolean, "Fast", "fast");
    auto main = std::make_shared<TestModel>();
    main->add(MenuItemType::SubMenu, "Display", "display")->sub = display;
    sound = main->add(MenuItemType::Boolean, "Sound", "sound");
    reset = main->add(MenuItemType::Action, "Reset", "reset");
    navigator = new GUIPageNavigator(new GUINavigationBar(GUINavigationBarStyle()));
    navigator->setRect(0, 0, 300, 600);
    auto* menu = new GUIMenuTable(&GUIMenuTableBase::DefaultBrightStyle::instance(), main, nullptr, "Menu", "main");
    navigator->push(menu, false, false, 0);
    // The test gives up its own reference once the menu is pushed; the navigator's reference is
    // dropped in TearDown.
    menu->decref();
  }
  void TearDown() override { navigator->decref(); }

  LogCapture log;
  GUIPageNavigator* navigator = nullptr;
  std::shared_ptr<TestItem> fast, sound, reset;
};

TEST_F(MenuPath, OpensEachPageOfThePathFromTheRoot) {
  EXPECT_EQ(menuPath(*navigator), "");
  struct Case {
    const char* path;
    const char* reached;
  };
  // The cases share one navigator, so their order matters: each starts on the page the last one
  // reached. "display" after "display/colors" must go back up a page, and "" must return to the
  // root. With an unknown name the path stops at the last page found: "display/nosuch" stays on
  // display, and "nosuch/colors" stays at the root without trying colors.
  const Case cases[] = {{"display/colors", "display/colors"},
                        {"display", "display"},
                        {"", ""},
                        {"display/colors", "display/colors"},
                        {"display/nosuch", "display"},
                        {"nosuch/colors", ""}};
  for (const Case& c : cases) {
    openMenuPath(*navigator, c.path);
    EXPECT_EQ(menuPath(*navigator), c.reached) << c.path;
  }
  EXPECT_TRUE(log.has("GLDisplay", "setMenuState", LOG_WARN, "nosuch")) << log.text();
}

TEST_F(MenuPath, ItemsThatOpenNoPageAreLeftAlone) {
  // "display/fast" comes last because it does open the display page before stopping at the switch,
  // which is why the final path is "display" and not empty.
  for (const char* path : {"sound", "reset", "display/fast"}) openMenuPath(*navigator, path);
  EXPECT_TRUE(sound->values.empty()) << "the switch is not toggled";
  EXPECT_EQ(reset->activations, 0) << "the action does not run";
  EXPECT_TRUE(fast->values.empty());
  EXPECT_EQ(menuPath(*navigator), "display");
}

}  // namespace
