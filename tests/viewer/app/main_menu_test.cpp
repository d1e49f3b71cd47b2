// tests/viewer/app/main_menu_test.cpp - the "Menu" button's list through the mouse: opening, closing, and each entry's action.
#include "viewer/app/main_menu.h"

#include "tests/viewer/app/viewer_shell_fixture.h"
#include "foundation/param/mutable_param.h"
#include "viewer/app/property_window.h"
#include "viewer/widgets/canvas_popup.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The menu's two outside actions are replaced by functions that only record the call, so no
// browser opens and the test process does not end. Being globals, the records outlive a test, and
// SetUp clears them each time.
std::vector<std::string> linksOpened;
int linkAnswer = 0;
int recordLink(const std::string& url) {
  linksOpened.push_back(url);
  return linkAnswer;
}
int quits = 0;
void recordQuit() { quits++; }

class MainMenu : public ViewerShell {
 protected:
  void SetUp() override {
    ViewerShell::SetUp();
    makeShell();
    // Both windows must exist before the menu, which is given references to them. The style window
    // gets no object here; a test that needs one sets it.
    showWindow = std::make_unique<PropertyWindow>("Select a show", &root);
    styleWindow = std::make_unique<PropertyWindow>("Set visual style", &root);
    showWindow->setObject(&shows->getShowObject(), &shows->getManagerList());
    menu = std::make_unique<VandorMainMenu>(root, *shows, *showWindow, *styleWindow);
    menu->openLink = recordLink;
    menu->quit = recordQuit;
    linksOpened.clear();
    linkAnswer = 0;
    quits = 0;
  }
  void TearDown() override {
    // The menu goes first because it was built on the windows, and all three go before the base
    // class tears down the shell whose root they use.
    menu.reset();
    showWindow.reset();
    styleWindow.reset();
    ViewerShell::TearDown();
  }
  void clickMenu() { click(10, 10); }
  // The pointer alone does not tell: getList() keeps returning the list after it has closed.
  bool listOpen() const { return menu->getList() && menu->getList()->isOpen(); }
  // Opens the list and picks an entry with the mouse.
  void pick(int entry) {
    clickMenu();
    // A fatal failure here leaves pick() only; the calling test carries on with its own checks.
    ASSERT_TRUE(listOpen());
    CanvasPopup* list = menu->getList();
    list->draw();
    // Starts as a point two pixels inside the entry; getOrigin turns it into the place on the root
    // where the click must go.
    CanvasPoint p{2, 2};
    list->getChild(entry)->getOrigin(p);
    click(p.x, p.y);
  }

  std::unique_ptr<PropertyWindow> showWindow, styleWindow;
  std::unique_ptr<VandorMainMenu> menu;
};

TEST_F(MainMenu, TheButtonIsRedWithWhiteTextOnTheRootCanvas) {
  EXPECT_EQ(menu->button.parent, &root);
  EXPECT_EQ(menu->button.width, 70);
  EXPECT_EQ(menu->button.height, 24);
  EXPECT_EQ(menu->button.background[0], 255);
  EXPECT_EQ(menu->button.background[1], 0);
  EXPECT_EQ(menu->button.textColor[2], 255);
}

// The second click hits the button while the list is open. That one press could both dismiss the
// list and trigger the button again, so the list must be closed after the click and must open
// again on the third.
TEST_F(MainMenu, ClickingMenuTwiceOpensTheListThenClosesItForGood) {
  clickMenu();
  ASSERT_TRUE(listOpen());
  CanvasPopup* list = menu->getList();
  EXPECT_EQ(list->x, 5);
  EXPECT_EQ(list->y, 23);
  ASSERT_EQ(list->childCount(), 5);
  const char* texts[] = {"Select a show...", "Set visual style...", "About", "Supporting this project", "Quit"};
  // pick() chooses entries by index, so the order of these texts is as important as their wording.
  for (int i = 0; i < 5; i++) EXPECT_EQ(static_cast<CanvasLabel*>(list->getChild(i))->text, SString(texts[i]));
  clickMenu();
  EXPECT_FALSE(listOpen());
  EXPECT_EQ(menu->getList(), list) << "the closing press must not reopen it";
  clickMenu();
  EXPECT_TRUE(listOpen());
}

TEST_F(MainMenu, TheWindowEntriesShowTheirWindowOnce) {
  struct Case {
    int entry;
    PropertyWindow& window;
  };
  for (const Case& c : {Case{VandorMainMenu::SELECT_SHOW, *showWindow}, Case{VandorMainMenu::SET_STYLE, *styleWindow}}) {
    PropertyWindow& window = c.window;
    // Counted while the list is closed. After the pick exactly one child more is allowed, the
    // window, so the list may leave nothing behind on the root.
    const int before = root.childCount();
    pick(c.entry);
    EXPECT_TRUE(window.isShown()) << c.entry;
    EXPECT_EQ(root.childCount(), before + 1);
    pick(c.entry);  // already shown: nothing changes
    EXPECT_EQ(root.childCount(), before + 1);
    window.hide();
    EXPECT_FALSE(window.isShown());
  }
}

TEST_F(MainMenu, AboutSwitchesToTheWelcomeShow) {
  // The show has to exist before About is picked, because the entry switches to it by name.
  writeShow("welcome", "");
  pick(VandorMainMenu::ABOUT);
  EXPECT_EQ(shows->getShowName(), SString("welcome"));
  EXPECT_EQ(shows->getTitle(), SString("Title welcome"));
}

TEST_F(MainMenu, SupportHandsTheStoredAddressToTheLinkOpener) {
  // The opener's answer is an error code: 0 prints nothing, while 5 must be reported on standard
  // output together with the address, so that the user can still reach it by hand.
  for (int answer : {0, 5}) {
    linksOpened.clear();
    linkAnswer = answer;
    testing::internal::CaptureStdout();
    pick(VandorMainMenu::SUPPORT);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(linksOpened.size(), 1u);
    EXPECT_EQ(linksOpened[0], "https://www.zylotica.org/support");
    EXPECT_EQ(out, answer == 0 ? "" : "Error code '5' opening URL 'https://www.zylotica.org/support'.\n");
  }
}

// Also written in the window, where a user without a browser or a terminal reads it.
TEST_F(MainMenu, SupportWritesTheAddressInTheWindowUntilTheNextMenu) {
  EXPECT_EQ(menu->getSupportNote(), nullptr);
  testing::internal::CaptureStdout();
  pick(VandorMainMenu::SUPPORT);
  // Opening the menu for the second pick removes the first note, and the entry then makes a new
  // one. That is why exactly one note window is expected below.
  pick(VandorMainMenu::SUPPORT);
  testing::internal::GetCapturedStdout();
  const CanvasLabel* note = menu->getSupportNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, SString("Supporting this project: https://www.zylotica.org/support"));
  // The note is a label inside a window, so the search goes through the root's children for a
  // DCanvasWindow whose client is that label; children of other types give a null cast and are
  // skipped.
  std::vector<DCanvasWindow*> notes;
  for (int i = 0; i < root.childCount(); i++)
    if (auto* window = dynamic_cast<DCanvasWindow*>(root.getChild(i)))
      if (window->getClient() == note) notes.push_back(window);
  ASSERT_EQ(notes.size(), 1u) << "shown once";
  EXPECT_GE(notes[0]->y, menu->button.y + menu->button.height) << "below the button";
  // Discards the calls recorded so far, so the second take() holds those of this one draw.
  recorder.take();
  root.draw();
  std::string drawn;
  for (const std::string& call : recorder.take()) drawn += call + "\n";
  EXPECT_NE(drawn.find("drawText Supporting this project: https://www.zylotica.org/support"), std::string::npos) << drawn;
  clickMenu();
  EXPECT_EQ(menu->getSupportNote(), nullptr);
}

// The program's window starts at 500 × 500; a wide editor (a style's long information, say) must not push a close box off it.
TEST_F(MainMenu, EveryWindowItOpensFitsInADefaultSizedProgramWindow) {
  root.setSize(500, 500);
  writeShow("welcome", "");
  // One property with a name of 150 letters makes the editor wider than 500 pixels. The check
  // after the loop confirms this, as the test would prove little with an editor that fits anyway.
  MutableParam wide{"Wide", "Settings", 1};
  wide.addProperty(nullptr, "info", "s", std::string(150, 'w').c_str());
  styleWindow->setObject(&wide, &wide);
  testing::internal::CaptureStdout();
  // Goes through Quit as well, which merely counts here. The show and style windows stay open once
  // picked, so they are checked again after each later entry.
  for (int entry = 0; entry < VandorMainMenu::ENTRY_COUNT; entry++) {
    pick(entry);
    // As the idle step does.
    showWindow->rebuildIfPending();
    styleWindow->rebuildIfPending();
    root.draw();
    for (int i = 0; i < root.childCount(); i++) {
      const CanvasWindow* w = root.getChild(i);
      EXPECT_GE(w->x, 0) << entry << " " << i;
      EXPECT_GE(w->y, 0) << entry << " " << i;
      EXPECT_LE(w->x + w->width, 500) << entry << " " << i;
      EXPECT_LE(w->y + w->height, 500) << entry << " " << i;
    }
  }
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(styleWindow->isShown());
  EXPECT_GT(styleWindow->editor.getMinSize().width, 500) << "the editor is wider than the program's window";
  // The window outlives this function's local table, so it must let go of it before the table is
  // destroyed.
  styleWindow->setObject(nullptr, nullptr);
}

// Whether a window is shown while the program's window shrinks or only later, it is then inside.
TEST_F(MainMenu, WindowsAreMovedInsideWhenTheProgramWindowShrinks) {
  root.setSize(500, 500);
  // Turning the messages on is what makes the display create its log window.
  run("GLDisplay.messagesVisible = 1;");
  DCanvasWindow* log = display->getLogWindow();
  ASSERT_NE(log, nullptr);
  pick(VandorMainMenu::SELECT_SHOW);
  pick(VandorMainMenu::SET_STYLE);
  showWindow->rebuildIfPending();
  styleWindow->rebuildIfPending();
  for (CanvasWindow* w : {static_cast<CanvasWindow*>(log), static_cast<CanvasWindow*>(&showWindow->window),
                          static_cast<CanvasWindow*>(&styleWindow->window)}) {
    // Puts each window flush with the bottom right corner, where any shrinking of the root leaves
    // it partly outside.
    w->x = 500 - w->width;
    w->y = 500 - w->height;
  }
  // Hidden during the shrink, the style window covers the second path: it has to be moved inside
  // by show(), while the other two are moved by setSize().
  styleWindow->hide();
  root.setSize(260, 200);
  styleWindow->show();
  for (const CanvasWindow* w : {static_cast<const CanvasWindow*>(log),
                                static_cast<const CanvasWindow*>(&showWindow->window),
                                static_cast<const CanvasWindow*>(&styleWindow->window)}) {
    EXPECT_EQ(w->parent, &root);
    EXPECT_GE(w->x, 0);
    EXPECT_GE(w->y, 0);
    // With x at least 0 this also limits the width: a window wider than 260 would fail wherever it
    // was placed.
    EXPECT_LE(w->x + w->width, 260);
    EXPECT_LE(w->y + w->height, 200);
  }
}

TEST_F(MainMenu, QuitEndsTheProgramAndADismissedListDoesNothing) {
  clickMenu();
  // Closing the list from outside must run no entry's action, so the quit counter, the opened
  // links and the show window are each checked to be untouched.
  click(300, 200);  // outside: dismissed
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(linksOpened.empty());
  EXPECT_FALSE(showWindow->isShown());
  pick(VandorMainMenu::QUIT);
  EXPECT_EQ(quits, 1);
}

}  // namespace
