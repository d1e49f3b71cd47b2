// tests/desktop/app/shipped_shows_test.cpp - the running application over the resources the build puts beside the program: the first show moves creatures, every shipped show loads from the menu and runs quietly.
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/app/gl_display.h"
#include "desktop/app/menu_grid_value_selector.h"
#include "desktop/app/menu_table_spec.h"
#include "desktop/app/pmenu_model.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "desktop/gui/text/gui_label.h"
#include "foundation/log/log.h"
#include "foundation/param/param_interface.h"
#include "shell/show_manager.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/app/running_app.h"
#include "tests/foundation/temp_dir.h"
#include "tests/shell/fixed_pacing_clock.h"
#include "tests/test_support.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int W = 640, H = 480;

// Warnings and errors, one a line, but those of the missing sound device
// (the machine running the tests has none) and those that the chooser's
// title lookup catches itself: it reads only the title of a show file.
std::string complaints(const LogCapture& log) {
  std::string found;
  for (const LogCapture::Entry& e : log.entries()) {
    const bool sound = e.object == "OAL" || e.method == "alutCreateBufferFromFile";
    const bool titleOnly = (e.object == "ParamInterface" && e.text.rfind("Ignored unknown property 'show.", 0) == 0) ||
                           (e.object == "MultiParamLoader" && e.text == "Skipping object 'property'");
    if (e.level >= LOG_WARN && !sound && !titleOnly) found += e.object + "." + e.method + ": " + e.text + "\n";
  }
  return found;
}

// The application with no command line over a copy of the resources folder
// that the build made beside zylotica-animora, on a clock the test moves.
class ShippedShows : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(ZYLO_PROGRAM_DATA, dir.path() + "/res", std::filesystem::copy_options::recursive);
    clock.step = 0.001;
    ASSERT_TRUE(app.start(dir.path(), W, H, [this] { appSetPacingClock(&clock); }));
    shows = appShowManager();
    ASSERT_NE(shows, nullptr);
    display = dynamic_cast<GLDisplay*>(appSimulator()->runningInterface);
    ASSERT_NE(display, nullptr);
  }
  void TearDown() override { appSetPacingClock(nullptr); }
  void frames(int n) {
    for (int i = 0; i < n; i++) {
      guiIdle();
      guiRender();
    }
  }
  // The text a script expression gives, through the command line.
  std::string eval(const std::string& expression) {
    testing::internal::CaptureStdout();
    appRunCommandLine("CLI.println(" + expression + ");");
    std::string out = testing::internal::GetCapturedStdout();
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out.substr(out.rfind('\n') + 1);
  }
  MenuTableSpec* openMenu() {
    display->setMenuVisible(1);
    frames(20);
    GUIFlip* flip = appScreen()->navigator->getFlip();
    return flip && !flip->pages.empty() ? dynamic_cast<MenuTableSpec*>(flip->pages[0]) : nullptr;
  }
  MenuGridValueSelector* openChooser(MenuTableSpec* menu) {
    const int row = menu->model->findItem(MenuTableSpec::SHOW_ID);
    if (row < 0) return nullptr;
    menu->activateRow(row);
    GUIFlip* flip = appScreen()->navigator->getFlip();
    return dynamic_cast<MenuGridValueSelector*>(flip->pages.back());
  }

  LogCapture log{LOGGER_ALWAYS_RECEIVE};
  TempDir dir;
  FixedPacingClock clock;  // outlives the application
  RunningApp app;
  ShowManager* shows = nullptr;
  GLDisplay* display = nullptr;
};

TEST_F(ShippedShows, TheFirstShowHasACreatureMovingWithinFiveSeconds) {
  EXPECT_STREQ(shows->getShowName().c_str(), "evolution");
  EXPECT_STREQ(shows->getTitle().c_str(), "Evolution");
  EXPECT_GT(display->getBanner().len(), 0);
  EXPECT_EQ(appScreen()->bannerLabel->getText().find("to jest banner"), std::string::npos)
      << appScreen()->bannerLabel->getText();
  const double start = clock.t;
  std::string before, moved;
  while (clock.t - start < 5.0 && moved.empty()) {
    frames(1);
    const std::string now = eval("Populations[0].size > 0 ? \"\" + Populations[0][0].bboxCenter : \"\"");
    if (!now.empty() && !before.empty() && now != before) moved = now;
    before = now;
  }
  EXPECT_NE(moved, "") << "no creature moved in 5 s of the application's clock; last seen at " << before;
  EXPECT_EQ(complaints(log), "");
}

// Every show the chooser offers, chosen there: it loads, its properties are
// rows of the main menu, and a few seconds of it log nothing.
TEST_F(ShippedShows, EachShowOfTheChooserLoadsWithItsPropertiesAsMenuRows) {
  shows->setStartupHold(false);
  MenuTableSpec* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  MenuGridValueSelector* chooser = openChooser(menu);
  ASSERT_NE(chooser, nullptr);
  auto item = chooser->pageItem();
  ASSERT_NE(item, nullptr);
  std::vector<std::string> names;
  for (int i = 0; i < item->choiceCount(); i++) names.push_back(item->choiceName(i));
  EXPECT_GE(names.size(), 3u);
  for (size_t i = 0; i < names.size(); i++) {
    if (i > 0) chooser = openChooser(openMenu());
    ASSERT_NE(chooser, nullptr) << names[i];
    chooser->getCell(int(i), true);
    chooser->choose(int(i));
    frames(60);
    EXPECT_STREQ(shows->getShowName().c_str(), names[i].c_str());
    EXPECT_STRNE(shows->getTitle().c_str(), "No show loaded") << names[i];
    EXPECT_GT(display->getBanner().len(), 0) << names[i] << " sets its banner";
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ParamInterface& own = shows->getShowProperties();
    for (int f = 0; f < own.getPropCount(); f++) {
      if (own.getFlags(f) & PARAM_UNLISTED) continue;  // the table's own members
      EXPECT_GE(menu->model->findItem(own.getId(f)), 0) << names[i] << " property " << own.getId(f);
    }
    EXPECT_EQ(complaints(log), "") << names[i];
  }
}

TEST_F(ShippedShows, AboutLoadsTheWelcomeShow) {
  appRunCommandLine("ShowManager.about();");
  frames(30);
  EXPECT_STREQ(shows->getShowName().c_str(), "welcome");
  EXPECT_STRNE(shows->getTitle().c_str(), "No show loaded");
  EXPECT_GT(display->getBanner().len(), 0);
  EXPECT_EQ(complaints(log), "");
}

// The evolution show's menu rows change the run: pace, pause, capacity, fitness.
TEST_F(ShippedShows, TheEvolutionShowsMenuRowsChangeTheRun) {
  MenuTableSpec* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  auto row = [&](const char* id) { return menu->model->getItemById(id); };
  ASSERT_NE(row("pace"), nullptr);
  row("pace")->setValue(3);
  EXPECT_EQ(display->getDesiredsimspeed(), 5000.0);
  row("paused")->setValue(1);
  frames(2);
  EXPECT_EQ(eval("Simulator.running"), "0");
  row("paused")->setValue(0);
  frames(2);
  EXPECT_EQ(eval("Simulator.running"), "1");
  row("capacity")->setValue(20);
  EXPECT_EQ(eval("ExpProperties.capacity"), "20");
  row("fitness")->setValue(1);
  EXPECT_EQ(eval("ExpProperties.fitness"), "return this.distance;");
  row("water")->setValue(1);
  EXPECT_EQ(eval("World.wrldwat"), "5.0");
  EXPECT_EQ(complaints(log), "");
}

// The menu of the genotype show holds no empty button, and scrolled to its
// end it shows its last row, the genotype field, inside the window.
TEST_F(ShippedShows, TheGenotypeShowsMenuShowsItsLastRowWhole) {
  shows->setStartupHold(false);
  appRunCommandLine("ShowManager.show = \"genotype\";");
  frames(30);
  ASSERT_STREQ(shows->getShowName().c_str(), "genotype");
  MenuTableSpec* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  const int count = menu->itemCount();
  for (int row = 0; row < count; row++) {
    auto item = menu->model->getItem(row);
    if (item->type == MenuItemType::Action) {
      EXPECT_NE(item->text, "") << "row " << row;
    }
  }
  const int last = count - 1;
  ASSERT_EQ(menu->model->getItem(last)->identifier, "genotype");
  menu->scrollToRow(last, false, false);
  frames(20);
  auto* cell = dynamic_cast<GUIMenuItem*>(menu->getCell(last, true));
  ASSERT_NE(cell, nullptr);
  const Rectf table = menu->getScreenRect(), row = cell->getScreenRect();
  EXPECT_LE(row.y + row.height, std::min(table.y + table.height, float(H)) + 0.5f)
      << "row " << row.y << "+" << row.height << ", table " << table.y << "+" << table.height;
}

}  // namespace
