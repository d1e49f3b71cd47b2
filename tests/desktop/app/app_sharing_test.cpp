// tests/desktop/app/app_sharing_test.cpp - the script's Sharing object in the running application: the share page, the simulated store, its tip totals and the service popup.
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/app/desktop_services.h"
#include "desktop/app/popup_manager2.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/popup/gui_list_selector_popup.h"
#include "desktop/render/texture/texture_image.h"
#include "desktop/scriptgui/sharing.h"
#include "desktop/store/share_page.h"
#include "desktop/store/shopping_ui_grid.h"
#include "desktop/store/shopping_ui_grid_popup.h"
#include "desktop/store/shopping_ui_agent.h"
#include "desktop/store/tip_jar.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "tests/desktop/app/running_app.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int W = 640, H = 900;  // tall enough for every service row

// The application with the desktop's services, on GUI time the test moves and a seeded generator.
class AppSharingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws repeat from run to run. The thread's former generator is
    // kept so that TearDown can put it back.
    random.setSeed(2024);
    previousRandom = setThreadRandomGenerator(&random);
    // The clock is set before the application starts, so start-up already sees time 100 and not
    // the machine's time.
    setTime(100);
    ASSERT_TRUE(app.start(dir.path(), W, H, appInstallDesktopServices));
    screen = appScreen();
    ASSERT_NE(screen, nullptr);
    sharing = appSharing();
    ASSERT_NE(sharing, nullptr);
  }
  void TearDown() override {
    // The thread holds a pointer to the fixture's own generator, which dies with the fixture, so
    // the former one must be back before then.
    setThreadRandomGenerator(previousRandom);
    setAppTime(-1);
    guiUpdateTime();
  }
  // Both calls are needed, in this order: the first moves the application's clock, the second
  // makes the GUI take its time from it.
  static void setTime(double t) {
    setAppTime(t);
    guiUpdateTime();
  }
  // Draws a frame every tenth of a second of GUI time.
  void advance(double seconds) {
    // Only one stdout capture can be active at a time, so advance, run and scriptValue must not be
    // called inside one another's capture.
    testing::internal::CaptureStdout();
    // The small tolerance absorbs rounding in the repeated 0.1 steps. From 100, advance(1) draws
    // ten frames; if the sum fell a hair short of 101, a plain comparison would draw an eleventh.
    for (double end = appTime() + seconds; appTime() + 1e-9 < end;) {
      setTime(appTime() + 0.1);
      guiRender();
    }
    printedOut += testing::internal::GetCapturedStdout();
  }
  void run(const std::string& line) {
    testing::internal::CaptureStdout();
    appRunCommandLine(line);
    printedOut += testing::internal::GetCapturedStdout();
  }
  // The expression's value as the command line prints it.
  std::string scriptValue(const std::string& expression) {
    // The expression is pasted into a println call, so it must have no semicolon. The output is
    // returned without its final newline and stays out of printedOut.
    testing::internal::CaptureStdout();
    appRunCommandLine("CLI.println(" + expression + ");");
    std::string line = testing::internal::GetCapturedStdout();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  // A finger tap at the centre of c.
  static void tap(GUIControl* c) {
    // The rectangle is read at the moment of the tap, so the control must already be laid out.
    // With x 10 and width 100 the tap lands at x 60. Begin and end share one event, hence the same
    // id and no movement.
    const Rectf r = c->getScreenRect();
    GUIPointerEvent e;
    e.x = r.x + r.width / 2;
    e.y = r.y + r.height / 2;
    e.id = 7;
    e.pressure = 1;
    guiPointerBegin(1, &e);
    guiPointerEnded(1, &e);
  }
  // Gives the first popup of this type in the stack, or null if there is none; the tests use null
  // as proof that it has closed.
  GUIListSelectorPopup* shownSelection() {
    for (const PopupRecord& r : screen->popups->getStack())
      if (auto* popup = dynamic_cast<GUIListSelectorPopup*>(r.control)) return popup;
    return nullptr;
  }

  RandomGenerator random;
  RandomGenerator* previousRandom = nullptr;
  LogCapture log;
  TempDir dir;
  // Declared after random, log and dir, so it is destroyed before them and they outlive the
  // application.
  RunningApp app;
  AppScreen* screen = nullptr;
  Sharing* sharing = nullptr;
  // Gathers what run and advance capture and is not cleared within a test, so a search covers
  // everything printed so far.
  std::string printedOut;
};

TEST_F(AppSharingTest, TheScriptReadsTheSharePageAndTheSimulatedStore) {
  ShoppingUI::Agent* agent = appStoreAgent();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->shop().isTestStore()) << "nothing is charged, and its screens say so";
  EXPECT_EQ(scriptValue("Sharing.can_shop"), "1");
  const std::string html = scriptValue("Sharing.HTML");
  // The expected page is built from the same shop the script reads, so the comparison holds
  // whatever the prices are.
  EXPECT_EQ(html, sharePageMarkup(agent->shop()));
  for (const char* button : {"id=99904", "id=99905", "id=99908"})
    EXPECT_NE(html.find(button), std::string::npos) << button << " in " << html;
}

TEST_F(AppSharingTest, TheTipJarButtonOpensTheStoreScreenThatSaysNothingIsPaid) {
  run("Sharing.initiate(99908);");
  advance(4);  // the simulated store's prices come within three and a half seconds
  ShoppingUI::GridPopup* store = nullptr;
  for (const PopupRecord& r : screen->popups->getStack())
    if (auto* popup = dynamic_cast<ShoppingUI::GridPopup*>(r.control)) store = popup;
  ASSERT_NE(store, nullptr) << "the tip jar's screen";
  // Asserted, not expected, because the next line indexes row 0.
  ASSERT_EQ(store->getGrid()->getRows().size(), 1u);
  const ShoppingUI::Grid::Row& tips = store->getGrid()->getRows()[0];
  EXPECT_EQ(tips.cells.size(), 5u);
  EXPECT_NE(tips.header->markup.find(ShoppingUI::Grid::TEST_STORE_NOTE), std::string::npos) << tips.header->markup;
}

TEST_F(AppSharingTest, ASimulatedTipChangesTheTotalsTheScriptReads) {
  ShoppingUI::Agent* agent = appStoreAgent();
  ASSERT_NE(agent, nullptr);
  Shopping::Product* tip = agent->shop().findProduct("tip1");
  ASSERT_NE(tip, nullptr);
  // A copy, so later purchases leave it unchanged. The jar is one shared instance, so the test
  // compares with this start and does not assume zero.
  const TipJar::Totals before = TipJar::instance().totals();
  EXPECT_EQ(scriptValue("Sharing.tip_units"), std::to_string(before.units));
  EXPECT_EQ(scriptValue("Sharing.tip_value"), std::to_string(before.value));
  // The simulated store loses or refuses some purchases; one of a few goes through.
  for (int attempt = 0; attempt < 10 && TipJar::instance().totals().units == before.units; attempt++) {
    agent->shop().purchase(*tip);
    advance(11);
  }
  const TipJar::Totals after = TipJar::instance().totals();
  // If all ten tries fail the loop ends quietly, and this is the check that reports it.
  EXPECT_GT(after.units, before.units);
  EXPECT_EQ(scriptValue("Sharing.tip_units"), std::to_string(after.units));
  EXPECT_EQ(scriptValue("Sharing.tip_value"), std::to_string(after.value));
}

TEST_F(AppSharingTest, SelectShowsTheServicePopupAndClosingItReleasesThePicture) {
  run("Sharing.addScreenshot();");
  // Without a picture here, the release check at the end would pass with nothing to release.
  ASSERT_TRUE(sharing->picture);
  run("Sharing.select(\"Share it\", null);");
  advance(1);
  GUIListSelectorPopup* popup = shownSelection();
  ASSERT_NE(popup, nullptr) << "the selection popup is on the screen";
  EXPECT_EQ(popup->caption.getText(), "Share it");
  bool save = false;
  for (const auto& item : popup->list.items) save = save || item.value == Sharing::SAVE;
  EXPECT_TRUE(save) << "saving a picture is always offered";
  EXPECT_TRUE(sharing->picture) << "kept while the popup is open";
  screen->popups->close(0.1f);
  advance(1);
  // Looked up afresh, since the earlier pointer may not outlive the closing.
  EXPECT_EQ(shownSelection(), nullptr);
  EXPECT_FALSE(sharing->picture) << "closed without a choice: the picture goes";
  // The share call prints a line beginning with this name, so its absence from the whole test's
  // output shows that no share took place.
  EXPECT_EQ(printedOut.find("guiShare"), std::string::npos) << "and nothing is shared";
}

// The share writes its picture file into the current directory: a temporary one here.
TEST_F(AppSharingTest, ChoosingAServiceFillsTheRequestForItAndSharesIt) {
  TempDir work;
  // The current directory belongs to the whole process, so it is remembered here and restored
  // after the share, before the temporary directory goes.
  const std::filesystem::path previousDir = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  // Message and link are filled in on purpose: the request printed later must have both empty,
  // which proves that they were dropped for this service.
  run("Sharing.message = \"look\"; Sharing.url = \"first\"; Sharing.select(\"Share it\", null);");
  advance(1);
  GUIListSelectorPopup* popup = shownSelection();
  ASSERT_NE(popup, nullptr);
  // -1 marks a missing row, which the assertion below catches before the index is used.
  int saveRow = -1;
  for (size_t i = 0; i < popup->list.items.size(); i++)
    if (popup->list.items[i].value == Sharing::SAVE) saveRow = int(i);
  ASSERT_GE(saveRow, 0);
  GUIControl* row = popup->list.getCell(saveRow, true);
  ASSERT_NE(row, nullptr);
  tap(row);
  advance(1);
  std::filesystem::current_path(previousDir);
  EXPECT_EQ(shownSelection(), nullptr);
  EXPECT_NE(printedOut.find("guiShare service=4 message= url= image=+"), std::string::npos)
      << "saving a picture has no message and no link, and takes the screen\n" << printedOut;
  // Uses the full path, since the current directory has already been changed back.
  EXPECT_TRUE(std::filesystem::exists(work.path() + "/guishare_test_image.ppm"));
  EXPECT_FALSE(sharing->picture) << "released after the share";
}

}  // namespace
