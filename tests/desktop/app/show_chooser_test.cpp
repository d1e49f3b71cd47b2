// tests/desktop/app/show_chooser_test.cpp - the running application's show chooser, restricted banner with its about bubble, menu_group and script GUI sizes.
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/app/banner_in_menu.h"
#include "desktop/app/gl_display.h"
#include "desktop/app/grid_cell.h"
#include "desktop/app/gui_event_target.h"
#include "desktop/app/gui_replay.h"
#include "desktop/app/inner_view.h"
#include "desktop/app/menu_grid_value_selector.h"
#include "desktop/app/menu_table_spec.h"
#include "desktop/app/pmenu_model.h"
#include "desktop/app/restricted_gui_banner.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/scriptgui/bubble_target2.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include "foundation/files/string_file.h"
#include "foundation/log/log.h"
#include "foundation/platform/clock.h"
#include <unistd.h>
#include "foundation/param/param_interface.h"
#include "shell/show_manager.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/app/screen_buffer.h"
#include "tests/desktop/app/running_app.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The application's window, the ScreenBuffer and the pixel index in spread() share this size, so
// they must change together. The tests work on the running application, partly by calling its
// controls directly and partly by replaying recorded touches, and look at the result after a few
// frames because menus and shows catch up at a frame.
constexpr int W = 640, H = 480;
// The user_interaction bit that brings the show row into the main menu.
constexpr int SHOW_CONTROLS = 16;

// Filled through the GUI's sound hook. It outlives each test, so SetUp empties it.
std::vector<int> sounds;
void recordSound(int kind) { sounds.push_back(kind); }

// The whole application on a 640 × 480 screen, with two shows of its own:
// "chooser_a" titled "Garden", "chooser_b" without a title.
class ShowChooserTest : public ::testing::Test {
 protected:
  // The show files must be there before the application starts over this folder. An ASSERT that
  // fails here keeps the test body from running, so the tests may use screen and display without
  // checking them again.
  void SetUp() override {
    sounds.clear();  // a shutdown may sound after the last test looked
    std::filesystem::create_directories(dir.path() + "/res/scripts");
    std::ofstream(dir.path() + "/res/scripts/chooser_a.show") << "show:\nname:Garden\n\n";
    std::ofstream(dir.path() + "/res/scripts/chooser_b.show") << "show:\ninfo:no title\n\n";
    ASSERT_TRUE(app.start(dir.path(), W, H));
    screen = appScreen();
    ASSERT_NE(screen, nullptr);
    display = dynamic_cast<GLDisplay*>(appSimulator()->runningInterface);
    ASSERT_NE(display, nullptr);
    shows = appShowManager();
    frames(1);
  }
  // Idle (the menus' frame refresh) and draw.
  void frames(int n) {
    for (int i = 0; i < n; i++) {
      guiIdle();
      guiRender();
    }
  }
  // The root page of the navigator, or null when there is no flip, it has no pages, or its first
  // page is another kind of table.
  MenuTableSpec* mainMenu() {
    GUIFlip* flip = screen->navigator->getFlip();
    return flip && !flip->pages.empty() ? dynamic_cast<MenuTableSpec*>(flip->pages[0]) : nullptr;
  }
  // The main menu with the show row, shown in the navigator.
  MenuTableSpec* openMenu() {
    // The bit is added to the others, not put in their place. It has to be set at each opening,
    // because switching the show resets user_interaction and hides the row again.
    display->setUserInteraction(display->getUserInteraction() | SHOW_CONTROLS);
    display->setMenuVisible(1);
    frames(20);
    return mainMenu();
  }
  // Looks at the last page where mainMenu() looks at the first. Null means that something other
  // than a chooser is on top, which the tests also use to see that the chooser has closed.
  MenuGridValueSelector* topChooser() {
    GUIFlip* flip = screen->navigator->getFlip();
    return flip && !flip->pages.empty() ? dynamic_cast<MenuGridValueSelector*>(flip->pages.back()) : nullptr;
  }

  // Declared before app, so the application shuts down while its folders still exist.
  TempDir dir;
  RunningApp app;
  AppScreen* screen = nullptr;
  GLDisplay* display = nullptr;
  ShowManager* shows = nullptr;
};

TEST_F(ShowChooserTest, TheShowRowOpensAGridOfTheShowsWithTheirTitles) {
  MenuTableSpec* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  const int row = menu->model->findItem(MenuTableSpec::SHOW_ID);
  ASSERT_GE(row, 0) << "user_interaction bit 16 brings the show row back";
  auto* cell = dynamic_cast<GUIMenuItem*>(menu->getCell(row, true));
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->titleLabel.getText().find(":\n"), std::string::npos) << "name and title on two lines";
  auto* icon = dynamic_cast<GUIImage*>(cell->icon);
  ASSERT_NE(icon, nullptr) << "the row shows the current show's picture";
  // The title takes two lines, so the row is twice the default height.
  EXPECT_EQ(menu->rowHeight(row), 2 * menu->getStyle()->defaultRowHeight());

  menu->activateRow(row);
  MenuGridValueSelector* chooser = topChooser();
  ASSERT_NE(chooser, nullptr) << "a picture grid, not the list page";
  auto item = chooser->pageItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(chooser->getTitle(), item->text);
  ASSERT_EQ(chooser->count(), item->choiceCount());
  int a = -1, b = -1;
  // The indices are looked up by name, so the test doesn't depend on the order in which the shows
  // are listed.
  for (int i = 0; i < item->choiceCount(); i++) {
    if (item->choiceName(i) == "chooser_a") a = i;
    if (item->choiceName(i) == "chooser_b") b = i;
  }
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  // The cell's side is the larger of five outline font heights and three menu rows: a font height
  // of 14 and a row height of 20 would give max(70, 60) = 70. The comparison below leaves 1.5
  // pixels for rounding.
  const float side = std::max(5 * float(scriptGUIFontHeight(SCRIPT_GUI_OUTLINE)),
                              3.0f * float(menu->getStyle()->defaultRowHeight()));
  EXPECT_NEAR(chooser->getCellHeight(), side, 1.5f);
  frames(20);
  // Both cells are asked for explicitly, so the lookups with builtCell don't depend on which cells
  // are scrolled into view.
  for (int i : {a, b}) chooser->getCell(i, true);
  auto* cellA = dynamic_cast<GridCell*>(chooser->builtCell(a));
  auto* cellB = dynamic_cast<GridCell*>(chooser->builtCell(b));
  ASSERT_NE(cellA, nullptr);
  ASSERT_NE(cellB, nullptr);
  EXPECT_EQ(cellA->label.getText(), "Garden");
  EXPECT_EQ(cellB->label.getText(), "#chooser_b") << "no name in the file";
  const int currentIndex = chooser->currentChoice();
  // The running show may be neither of the two; then both cells must be unselected and carry the
  // other tint.
  for (int i : {a, b}) {
    auto* c = dynamic_cast<GridCell*>(chooser->builtCell(i));
    EXPECT_EQ(c->isSelected(), i == currentIndex) << i;
    EXPECT_EQ(c->getTint(), i == currentIndex ? MenuGridValueSelector::CURRENT_TINT : MenuGridValueSelector::OTHER_TINT);
  }
}

TEST_F(ShowChooserTest, ChoosingACellPlaysTheChosenSoundAndSwitchesTheShow) {
  MenuTableSpec* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  const int row = menu->model->findItem(MenuTableSpec::SHOW_ID);
  ASSERT_GE(row, 0);
  // The start-up hold normally ends with the user's first touch. This test calls the menu
  // directly, without a touch, so it ends the hold itself.
  shows->setStartupHold(false);
  menu->activateRow(row);
  MenuGridValueSelector* chooser = topChooser();
  ASSERT_NE(chooser, nullptr);
  auto item = chooser->pageItem();
  int b = -1;
  for (int i = 0; i < item->choiceCount(); i++)
    if (item->choiceName(i) == "chooser_b") b = i;
  ASSERT_GE(b, 0);
  // Hooked only once the chooser is open, so a sound made by opening it is not recorded and the
  // first entry belongs to the choice.
  guiServices().soundHook = recordSound;
  chooser->choose(b);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), MenuGridValueSelector::CHOSEN_SOUND);
  frames(3);
  EXPECT_STREQ(shows->getShowName().c_str(), "chooser_b");
  EXPECT_EQ(topChooser(), nullptr) << "the new show brings the menu back to its root";
  // Getting the same pointer back shows that the main menu survives the switch, so menu may still
  // be used below.
  ASSERT_EQ(openMenu(), menu) << "the reset user_interaction hid the show row";
  // Looked up again, since the new show's properties may have moved the row.
  const int shownRow = menu->model->findItem(MenuTableSpec::SHOW_ID);
  ASSERT_GE(shownRow, 0);
  auto* cell = dynamic_cast<GUIMenuItem*>(menu->getCell(shownRow, true));
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->titleLabel.getText().find("#chooser_b"), std::string::npos) << cell->titleLabel.getText();
}

TEST_F(ShowChooserTest, ChoosingTheCurrentShowKeepsThePageAndItsMark) {
  shows->setStartupHold(false);
  // Makes a listed show the current one, so that the chooser has a current choice to find.
  shows->switchTo(SString("chooser_a"));
  frames(2);
  MenuTableSpec* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  const int row = menu->model->findItem(MenuTableSpec::SHOW_ID);
  ASSERT_GE(row, 0);
  menu->activateRow(row);
  MenuGridValueSelector* chooser = topChooser();
  ASSERT_NE(chooser, nullptr);
  const int current = chooser->currentChoice();
  ASSERT_GE(current, 0);
  // Copied into a string of its own, so the later comparison is of text and does not depend on the
  // show manager's buffer staying as it is.
  const std::string before = shows->getShowName().c_str();
  chooser->getCell(current, true);
  chooser->choose(current);
  frames(3);
  EXPECT_EQ(shows->getShowName().c_str(), before);
  // The same pointer means that the page was neither closed nor replaced by a new chooser.
  ASSERT_EQ(topChooser(), chooser);
  auto* c = dynamic_cast<GridCell*>(chooser->builtCell(current));
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isSelected());
}

TEST_F(ShowChooserTest, TheRestrictedBannerOpensTheAboutBubbleAndEscapeWalksBack) {
  RestrictedGUIBanner* banner = screen->restrictedBanner;
  ASSERT_NE(banner, nullptr) << "shown while the first show runs";
  EXPECT_EQ(screen->inner->getBanner(), static_cast<GUIControl*>(banner));
  frames(2);
  const Rectf r = banner->getScreenRect();
  EXPECT_EQ(r.width, W);
  EXPECT_EQ(r.height, screen->inner->barHeight());
  // This rectangle is relative to the banner: the button is a square as high as the strip, at its
  // right end. A strip 640 wide and 40 high would put it at x = 600 with a width of 40.
  const Rectf button = banner->getInfoButton()->getRect();
  EXPECT_EQ(button.x, r.width - r.height);
  EXPECT_EQ(button.width, r.height);

  banner->infoPressed(GUICallbackArg(), 0);
  ASSERT_TRUE(banner->isBubbleShown());
  frames(3);
  HelpBubble* bubble = banner->getBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_NE(bubble->getParent(), nullptr) << "the bubble shows in the popup layer";
  EXPECT_EQ(banner->getPage(), 0);

  struct Step {
    int key;
    bool shownAfter;
    int pageAfter;
  };
  GUICallbackArg toPage2;
  toPage2.id = 2;
  // Goes through the callback that the bubble's buttons use, with the page number as the id.
  bubble->docButtonCallback->call(toPage2);
  EXPECT_EQ(banner->getPage(), 2);
  // The first escape goes from page 2 straight to page 0, not to page 1, and leaves the bubble
  // open. The second, on page 0, closes it. Both count as handled; only the press after them is
  // passed on.
  for (const Step& s : {Step{kGuiKeyEscape, true, 0}, Step{kGuiKeyEscape, false, 0}}) {
    EXPECT_TRUE(banner->backKey());
    EXPECT_EQ(banner->isBubbleShown(), s.shownAfter);
    EXPECT_EQ(banner->getPage(), s.pageAfter);
  }
  EXPECT_FALSE(banner->backKey()) << "without a bubble the key is the others'";
}

// At namespace scope because the hook below is a lambda without captures. It is emptied before
// each case.
std::vector<int> sharePresses;

TEST_F(ShowChooserTest, TheBubblesButtonsTurnPagesAndTheShareIdsGoToTheSharePage) {
  RestrictedGUIBanner* banner = screen->restrictedBanner;
  ASSERT_NE(banner, nullptr);
  banner->infoPressed(GUICallbackArg(), 0);
  guiServices().sharePageButton = [](int id) { sharePresses.push_back(id); };
  struct Case {
    int id;
    int page;    // afterwards
    int shared;  // the id the share page got, 0: none
  };
  // The cases run in order on one bubble, and each starts from the page the last one left. The
  // share ids 99904 and 99908 therefore stay on page 1, and 7, which is neither a page nor a share
  // id, stays on page 2 and reaches no one. Id 0 returns to the first page.
  const Case cases[] = {{1, 1, 0}, {99904, 1, 99904}, {99908, 1, 99908}, {2, 2, 0}, {7, 2, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    sharePresses.clear();
    GUICallbackArg arg;
    arg.id = c.id;
    banner->getBubble()->docButtonCallback->call(arg);
    EXPECT_EQ(banner->getPage(), c.page) << c.id;
    EXPECT_EQ(sharePresses, c.shared ? std::vector<int>{c.shared} : std::vector<int>{}) << c.id;
  }
  sharePresses.clear();
}

TEST_F(ShowChooserTest, EscapeReachesTheBubbleThroughTheDisplayKeys) {
  RestrictedGUIBanner* banner = screen->restrictedBanner;
  ASSERT_NE(banner, nullptr);
  banner->infoPressed(GUICallbackArg(), 0);
  frames(2);
  // Set directly, so the first escape has a page to go back from and the second finds page 0 and
  // closes the bubble.
  banner->setPage(1);
  EXPECT_TRUE(display->key(kGuiKeyEscape, 0));
  EXPECT_EQ(banner->getPage(), 0);
  EXPECT_TRUE(display->key(kGuiKeyEscape, 0));
  EXPECT_FALSE(banner->isBubbleShown());
}

TEST_F(ShowChooserTest, TouchesLeftOfTheInfoSquarePassThroughTheBanner) {
  RestrictedGUIBanner* banner = screen->restrictedBanner;
  ASSERT_NE(banner, nullptr);
  frames(2);
  const Rectf r = banner->getScreenRect();
  struct Case {
    float x;
    bool hits;
  };
  // The points lie on both sides of the square's left edge, which belongs to the square. For a
  // strip at x = 0, 640 wide and 40 high, 1 and 599 pass through while 600 and 639 hit.
  for (const Case& c : {Case{r.x + 1, false}, Case{r.x + r.width - r.height - 1, false},
                        Case{r.x + r.width - r.height, true}, Case{r.x + r.width - 1, true}})
    EXPECT_EQ(banner->hitTest(Vec2f{c.x, r.y + r.height / 2}), c.hits) << c.x;
  EXPECT_FALSE(banner->hitTest(Vec2f{r.x + r.width - 1, r.y + r.height + 1})) << "below the strip";
}

TEST_F(ShowChooserTest, MenuGroupChoosesTheMainMenusGroup) {
  MenuTableSpec* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  auto* model = dynamic_cast<PMenuModel*>(menu->model.get());
  ASSERT_NE(model, nullptr);
  ParamInterface* list = model->getParamInterface();
  ASSERT_GT(list->getGroupCount(), 0);
  const std::string group0 = list->getGroupName(0);
  // The row count without a group, which clearing the group must bring back at the end.
  const int allRows = menu->count();
  // The setter returns 2 when the value changed and 0 when it was the same already. The model has
  // its group at once, but the table's rows follow only at the next frame.
  EXPECT_EQ(display->setMenuGroup(SString(group0.c_str())), 2);
  EXPECT_EQ(model->getGroup(), 0);
  frames(1);
  EXPECT_FALSE(menu->isDirty()) << "rebuilt at the frame";
  EXPECT_LE(menu->count(), allRows);
  EXPECT_EQ(display->setMenuGroup(SString(group0.c_str())), 0) << "unchanged";
  // The empty name stands for no group: the model then holds -1 and lists all rows.
  EXPECT_EQ(display->setMenuGroup(SString("")), 2);
  EXPECT_EQ(model->getGroup(), -1);
  frames(1);
  EXPECT_EQ(menu->count(), allRows);
  LogCapture warnings;  // above the application's own logger
  // Still 2, because the stored name did change from the empty one, though no group matches it.
  EXPECT_EQ(display->setMenuGroup(SString("no such group")), 2);
  EXPECT_EQ(model->getGroup(), -1) << "an unknown group shows all";
  EXPECT_TRUE(warnings.has("GLDisplay", "setMenuGroup", LOG_WARN, "no such group")) << warnings.text();
}

TEST_F(ShowChooserTest, TheScriptGUIsSizesFollowTheScreen) {
  ScriptGUI* gui = appScriptGUI();
  ASSERT_NE(gui, nullptr);
  // The expected values are worked out anew at each call from the screen of that moment, so the
  // second call fails if the script GUI kept its old sizes.
  auto expect = [&](const char* when) {
    const ScriptGUI::ScreenSizes& s = gui->getScreenSizes();
    EXPECT_FLOAT_EQ(s.elementSize, guiCmToPixels(0.7f)) << when;
    EXPECT_FLOAT_EQ(s.smallElementSize, guiCmToPixels(0.5f)) << when;
    EXPECT_EQ(s.defaultFont, scriptGUIFont(SCRIPT_GUI_STANDARD)) << when;
    EXPECT_EQ(s.outlineFont, scriptGUIFont(SCRIPT_GUI_OUTLINE)) << when;
    EXPECT_NE(s.outlineFont, nullptr) << when;
  };
  expect("at start");
  const float before = gui->getScreenSizes().elementSize;
  GUIScreen s;
  s.width = 1600;
  s.height = 1200;
  // The same dpi as at the start, so the growth checked below comes from the screen's width and
  // height alone.
  s.dpi = 96;
  guiResize(s);
  frames(1);
  expect("after a larger screen");
  // Needed beside the equalities above, which would also hold if neither side had followed the
  // resize.
  EXPECT_GT(gui->getScreenSizes().elementSize, before) << "large screens get larger controls";
}

// The banner label moves into the menu's banner row; rebuilding the menu
// drops that row, and the label stays the screen's.
TEST_F(ShowChooserTest, TheBannerLabelOutlivesTheMenusBannerRow) {
  MenuTableSpec* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  const int bannerRow = 1;
  auto* row = dynamic_cast<BannerInMenu*>(menu->getCell(bannerRow, true));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->label, screen->bannerLabel);
  // The first round drops the row built above, with the label inside it. The second reloads once
  // more, after the label has already been through that.
  for (int i = 0; i < 2; i++) {
    menu->markDirty();
    frames(1);  // the reload drops the banner row
    // Writes to the label after its row is gone. If the row had deleted the label along with
    // itself, this would use freed memory.
    display->setBanner(SString(("still here " + std::to_string(i)).c_str()));
    EXPECT_NE(screen->bannerLabel->getText().find("still here " + std::to_string(i)), std::string::npos);
  }
  row = dynamic_cast<BannerInMenu*>(menu->getCell(bannerRow, true));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->label, screen->bannerLabel) << "the new row hosts the same label";
}

// One tap as replay rows: begin at t, a frame at t + 0.05 and end at t + 0.1, so t = 0.1 gives
// 0.1000, 0.1500 and 0.2000. Rows appended after it must start later than t + 0.1 to keep the
// times rising.
std::string pressRows(double t, const Vec2f& p, int id) {
  char rows[256];
  std::snprintf(rows, sizeof rows, "%.4f\tbegin\t%g\t%g\t%d\t1\t1\t0\n%.4f\trender\n%.4f\tend\t%g\t%g\t%d\t1\t1\t0\n",
                t, double(p.x), double(p.y), id, t + 0.05, t + 0.1, double(p.x), double(p.y), id);
  return rows;
}
// Frames 0.1 s apart that let the GUI act on a tap before the replay ends: renderRows(0.3, 3)
// gives 0.3, 0.4 and 0.5.
std::string renderRows(double from, int n) {
  std::string rows;
  for (int i = 0; i < n; i++) rows += std::to_string(from + 0.1 * i) + "\trender\n";
  return rows;
}
Vec2f centre(const Rectf& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
// max - min of the green channel over a rectangle of the picture.
int spread(const std::vector<uint8_t>& shot, const Rectf& r) {
  // If the rectangle is too small for a single sample, the result is 0 - 255 = -255, which fails
  // every "greater than" check instead of passing by accident.
  int low = 255, high = 0;
  // Leaves out a border of two pixels, so an outline alone doesn't count, and takes every second
  // pixel. The rectangle must lie inside the picture, as nothing is clipped here.
  for (int y = int(r.y) + 2; y < int(r.y + r.height) - 2; y += 2)
    for (int x = int(r.x) + 2; x < int(r.x + r.width) - 2; x += 2) {
      // Four bytes a pixel, green second: x = 3, y = 2 reads byte (2 * 640 + 3) * 4 + 1 = 5133.
      const int g = shot[size_t((y * W + x) * 4 + 1)];
      low = std::min(low, g);
      high = std::max(high, g);
    }
  return high - low;
}

// The back button lies in the top bar under the banner strip: a tap there runs the back action.
TEST_F(ShowChooserTest, ATapOnTheStripLeftOfTheInfoSquareReachesTheBarBelow) {
  ASSERT_NE(screen->restrictedBanner, nullptr);
  // The action is a script that sets the banner, so the banner's text shows whether the tap
  // reached the button.
  display->setBackAction(SString("GLDisplay.banner = \"backed\";"));
  frames(3);
  ASSERT_TRUE(screen->backButton->visible);
  const Rectf back = screen->backButton->getScreenRect();
  const Rectf strip = screen->restrictedBanner->getScreenRect();
  // These two checks guard the test's premise: a button under the info square, or above the strip,
  // would say nothing about touches passing through the strip.
  ASSERT_LT(back.x + back.width, strip.x + strip.width - strip.height) << "the button lies left of the info square";
  ASSERT_GE(back.y, strip.y);
  std::string file = "#time\tevent\tx\ty\tid\ttype\tpressure\tbutton\n";
  file += pressRows(0.1, centre(back), 1) + renderRows(0.3, 3);
  GUIEventTarget gui;
  GUIReplay replay(gui);
  ASSERT_TRUE(replay.startReplay(new StringFILE(file)));
  // The time given is a constant 0, so this loop never sleeps. The limit of 50 ends the test even
  // if the replay doesn't finish.
  for (int i = 0; i < 50 && replay.isRunning(); i++) replay.render(0);
  frames(2);
  EXPECT_STREQ(display->getBanner().c_str(), "backed") << back.x << "," << back.y << " " << back.width << "x" << back.height
                                                       << " strip " << strip.width << "x" << strip.height;
  EXPECT_FALSE(shows->isStartupHold()) << "a touch outside the info square is the user's first action";
}

// A replayed session opens the menu, taps the show row and the banner's
// info button: the chooser and the bubble are on the screen.
TEST_F(ShowChooserTest, AReplayedSessionOpensTheChooserAndTheBubble) {
  // Made before any frame of this test, so that all its drawing lands in the buffer read at the
  // end.
  ScreenBuffer buffer(W, H);
  ASSERT_TRUE(buffer.ok());
  display->setUserInteraction(display->getUserInteraction() | SHOW_CONTROLS);
  frames(3);
  GUIEventTarget gui;
  std::string file = "#time\tevent\tx\ty\tid\ttype\tpressure\tbutton\n";
  file += pressRows(0.1, centre(screen->menuButton->getScreenRect()), 1) + renderRows(0.3, 14);
  // The session is split in two because the show row's place on the screen can be read only after
  // the first replay has opened the menu.
  GUIReplay first(gui);
  ASSERT_TRUE(first.startReplay(new StringFILE(file)));
  for (int i = 0; i < 200 && first.isRunning(); i++) first.render(0);
  MenuTableSpec* menu = mainMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(display->getMenuVisible(), 1) << "the menu button was pressed";
  const int row = menu->model->findItem(MenuTableSpec::SHOW_ID);
  ASSERT_GE(row, 0);
  GUIControl* showRow = menu->getCell(row, true);
  ASSERT_NE(showRow, nullptr);
  RestrictedGUIBanner* banner = screen->restrictedBanner;
  ASSERT_NE(banner, nullptr);

  file = "#time\tevent\tx\ty\tid\ttype\tpressure\tbutton\n";
  file += pressRows(2.1, centre(showRow->getScreenRect()), 2) + renderRows(2.3, 10);
  // The second tap comes at 3.5, after the chooser's frames from 2.3 to 3.2. Each tap of the
  // session has an id of its own.
  file += pressRows(3.5, centre(banner->getInfoButton()->getScreenRect()), 3) + renderRows(3.7, 6);
  GUIReplay second(gui);
  ASSERT_TRUE(second.startReplay(new StringFILE(file)));
  testing::internal::CaptureStdout();
  // Unlike the first replay, this one is paced by the wall clock: waitForFrame gives seconds, so
  // 0.05 becomes a sleep of 50000 microseconds. The limit of 200 rounds again bounds the loop.
  for (int i = 0; i < 200 && second.isRunning(); i++) {
    const double w = second.waitForFrame(getSystemWallTime());
    if (w > 0) usleep(useconds_t(w * 1e6));
    second.render(getSystemWallTime());
  }
  const std::string out = testing::internal::GetCapturedStdout();
  // The main menu reports that it is about to be covered, which shows that the chooser came in
  // through the navigator.
  EXPECT_NE(out.find("guimenu \"mainmenu\" willHideInNavigator\n"), std::string::npos) << out;

  MenuGridValueSelector* chooser = topChooser();
  ASSERT_NE(chooser, nullptr) << "the show row opened the chooser";
  ASSERT_TRUE(banner->isBubbleShown()) << "the info button opened the bubble";
  HelpBubble* bubble = banner->getBubble();
  ASSERT_NE(bubble->getParent(), nullptr);
  // One more frame, so the picture shows the state just checked.
  guiRender();
  const std::vector<uint8_t> shot = buffer.read();
  const Rectf grid = chooser->getScreenRect();
  ASSERT_GT(grid.width, 10);
  // Only the first row of cells is measured, cut to the grid's height, as the space below it may
  // be empty. A flat area would have a spread near 0; more than 20 means that something is drawn
  // there.
  EXPECT_GT(spread(shot, {grid.x, grid.y, grid.width, std::min(grid.height, float(chooser->getCellHeight()))}), 20)
      << "cells drawn in the chooser";
  const Rectf b = bubble->getScreenRect();
  ASSERT_GT(b.width, 10);
  EXPECT_GT(spread(shot, b), 20) << "the bubble's text and buttons";
}

}  // namespace
