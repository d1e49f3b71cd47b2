// tests/desktop/gui/navigation/gui_page_navigator_test.cpp - pages pushed and popped in a page navigator: notifications, slides, the bar's titles, margins and focus.
#include "desktop/gui/navigation/gui_page_navigator.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_navigation_bar.h"
#include "desktop/gui/navigation/gui_navigation_bar_interface.h"
#include "desktop/gui/navigation/gui_navigation_item.h"
#include "desktop/render/texture/c_texture.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/test_support.h"
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;
using guitest::Journal;

// A page that writes its notifications into the journal and answers as told.
class Page : public GUIControl, public GUINavigationItem {
 public:
  // The journal is held by reference, so it must outlive the page. All pages of one test share it,
  // which is what lets a test check the order of notifications across pages.
  Page(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
  std::string getTitle() override { return name; }
  std::string getBackTitle() override { return backTitle; }
  bool showsBackButton() override { return showsBack; }
  bool closeRequested() override { return handlesClose; }
  void didAddInNavigator(GUIPageNavigationInterface*, uint8_t flag) override {
    note("add " + std::to_string(flag));
  }
  void didShowInNavigator(GUIPageNavigationInterface*) override { note("show"); }
  // The answer false is a refusal. back() asks with force false and heeds it; push() passes force
  // true and goes on whatever the answer, so the journal tells the two apart as "hide" and "hide
  // forced".
  bool willHideInNavigator(GUIPageNavigationInterface*, bool force) override {
    note(force ? "hide forced" : "hide");
    return !refusesHide;
  }
  void willRemoveInNavigator(GUIPageNavigationInterface*) override { note("remove"); }
  // Makes a new control for each call and keeps no pointer to it, so the caller has to take it
  // over. SideControlsOfPagesGoToTheRealBar checks that the real bar ends up with the sole
  // reference.
  GUIControl* rightBarControl(const Vec2f&) override { return rightControl ? new GUIControl : nullptr; }

  void note(const std::string& what) { journal.push_back(name + "." + what); }

  Journal& journal;
  std::string name;
  std::string backTitle;
  bool showsBack = true;
  bool handlesClose = false;
  bool refusesHide = false;
  bool rightControl = false;
};

// One setItem as the bar heard it.
struct BarItem {
  // The tests expect 0 when nothing slides, 1 for a forward slide and 2 for a backward one.
  int direction;
  std::string title, backTitle;
  bool right, left;
};

// A bar that writes down what the navigator gives it.
class BarLog : public GUIControl, public GUINavigationBarInterface {
 public:
  BarLog() { addChild(&button); }
  // The button is a member, not a heap object, and members are destroyed before the base class.
  // Without this call the child list in GUIControl would still point at a dead button when the
  // base destructor runs.
  ~BarLog() override { removeAllChildren(); }
  GUIButton* getBackButton() override { return &button; }
  float barOverlap() override { return 5; }
  Vec2f getPreferredSize() override { return {60, 20}; }
  void setItem(int direction, const std::string& title, const std::string& backTitle, GUIControl* right,
               GUIControl* left) override {
    items.push_back({direction, title, backTitle, right != nullptr, left != nullptr});
  }
  GUIControl* makeRightControl(GUINavigationItem* item) override { return item->rightBarControl({1, 1}); }
  GUIControl* makeLeftControl(GUINavigationItem* item) override { return item->leftBarControl({1, 1}); }

  GUIButton button;
  std::vector<BarItem> items;
};

// One marker character followed by a name. Because no page title starts this way, a test can tell
// the root back title from the title of a page below.
const std::string kCloseIcon = std::string(1, GUINavigationBarInterface::kIconBackTitle) + "close-icon";

// A 200 × 100 navigator filling the root, with a recording bar; time steps by frames.
class Navigator : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    bar = new BarLog;
    nav = new GUIPageNavigator(bar);
    nav->title = "Menu";
    nav->rootBackTitle = kCloseIcon;
    nav->setRect(0, 0, 200, 100);
    root->addChild(nav);
    // Gives up the creation reference, so the root's child list is what keeps the navigator alive.
    // Removing it from its parent destroys it, and DestroyedNavigatorLeavesNoCallQueued relies on
    // that.
    nav->decref();
    now = 100;
  }
  void TearDown() override {
    // Drops just the references page() kept. A page still in the navigator lives on through the
    // navigator's own reference until the fixture tears the root down.
    for (Page* p : made) p->decref();
    GUIFixture::TearDown();
  }
  Page* page(const char* name) {
    auto* p = new Page(journal, name);
    // The creation reference stays with the test, so a Page pointer remains usable after the
    // navigator has removed that page.
    made.push_back(p);
    return p;
  }
  // Draws a frame at a later time and runs what it queued.
  void frame(double dt = 0.1) {
    // The time has to move before the draw, since the draw is what advances a slide. The calls run
    // last because the end of a slide may be queued by that same draw; without them the page would
    // not hear its show or remove.
    now += dt;
    setTime(now);
    root->draw();
    guiRunCalls();
  }
  // Past the end of any slide.
  void settle() {
    // Eight frames of 0.1 move the time on by 0.8.
    for (int i = 0; i < 8; i++) frame();
  }
  std::vector<std::string> stack() const {
    std::vector<std::string> names;
    // Bottom page first. The flip stores plain controls, so the cast is tested before the name is
    // read, and a page of another type appears as "?".
    for (GUIControl* p : nav->flip->pages) names.push_back(dynamic_cast<Page*>(p) ? static_cast<Page*>(p)->name : "?");
    return names;
  }
  // Needs at least one earlier setItem, because back() on an empty vector is undefined.
  const BarItem& lastItem() const { return bar->items.back(); }

  BarLog* bar = nullptr;
  GUIPageNavigator* nav = nullptr;
  std::vector<Page*> made;  // the test's own references
  double now = 100;
};

TEST_F(Navigator, FirstPushNeverAnimatesAndShowsTheRootBackTitle) {
  // The arguments are the page, whether to animate, whether to make it the root, and a flag handed
  // on to didAddInNavigator. Animation is asked for here, but with no page to slide away from the
  // push completes at once: show is already in the journal and the direction is 0.
  nav->push(page("A"), true, false, 7);
  EXPECT_EQ(take(), (Journal{"A.add 7", "A.show"}));
  EXPECT_FALSE(nav->flip->isFlipping());
  EXPECT_EQ(nav->flip->getCurrent(), 0);
  EXPECT_TRUE(nav->shown);
  ASSERT_EQ(bar->items.size(), 1u);
  EXPECT_EQ(lastItem().direction, 0);
  EXPECT_EQ(lastItem().title, "A");
  EXPECT_EQ(lastItem().backTitle, kCloseIcon);
}

TEST_F(Navigator, AnimatedPushSlidesForwardAndShowsThePageAtTheEnd) {
  nav->push(page("A"), false, false, 0);
  take();
  nav->push(page("B"), true, false, 2);
  // The old page is told before the new one is added. B.show is still absent, as it waits for the
  // slide to end, while the bar already has the new title.
  EXPECT_EQ(take(), (Journal{"A.hide forced", "B.add 2"}));
  EXPECT_EQ(nav->flip->flipKind, GUIFlip::kForward);
  EXPECT_EQ(lastItem().direction, 1);
  EXPECT_EQ(lastItem().title, "B");
  EXPECT_EQ(lastItem().backTitle, "A");
  settle();
  EXPECT_EQ(take(), (Journal{"B.show"}));
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(Navigator, BackSlidesBackwardAndRemovesTheLeftPageAtTheEnd) {
  nav->push(page("A"), false, false, 0);
  nav->push(page("B"), false, false, 0);
  take();
  EXPECT_TRUE(nav->back());
  EXPECT_EQ(take(), (Journal{"B.hide"}));
  EXPECT_EQ(nav->flip->flipKind, GUIFlip::kBackward);
  EXPECT_EQ(lastItem().direction, 2);
  EXPECT_EQ(lastItem().title, "A");
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B"})) << "the left page stays until the slide ends";
  settle();
  // The revealed page is shown before the left one is removed, so the removal comes last of all.
  EXPECT_EQ(take(), (Journal{"A.show", "B.remove"}));
  EXPECT_EQ(stack(), (std::vector<std::string>{"A"}));
}

TEST_F(Navigator, PushingTheCurrentPageRemovesThoseAboveIt) {
  Page* a = page("A");
  Page* b = page("B");
  nav->push(a, false, false, 0);
  nav->push(b, false, false, 0);
  nav->push(page("C"), false, false, 0);
  nav->back();  // B current, C left above it while the slide runs
  take();
  // Counted after back(), which has already given the bar an item of its own, so that exactly one
  // more can be expected from the push.
  const size_t heard = bar->items.size();
  nav->push(b, false, false, 0);
  // B is already in place, so it gets no second add, and cutting the slide short this way brings
  // no show either. Only the page above it is told.
  EXPECT_EQ(take(), (Journal{"C.remove"}));
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(nav->flip->isFlipping());
  ASSERT_EQ(bar->items.size(), heard + 1);
  EXPECT_EQ(lastItem().direction, 0) << "nothing slides";
  EXPECT_EQ(lastItem().title, "B");
}

TEST_F(Navigator, PushingALowerPageFlipsForwardToIt) {
  Page* a = page("A");
  nav->push(a, false, false, 0);
  nav->push(page("B"), false, false, 0);
  nav->push(page("C"), false, false, 0);
  take();
  // A is already at index 0, so it is reused rather than added again. The current index drops to 0
  // at once, yet B and C stay in the stack until the slide ends and are then removed from the
  // lower one up.
  nav->push(a, true, false, 0);
  EXPECT_EQ(take(), (Journal{"C.hide forced"}));
  EXPECT_EQ(nav->flip->flipKind, GUIFlip::kForward);
  EXPECT_EQ(nav->flip->getCurrent(), 0);
  EXPECT_EQ(lastItem().direction, 1);
  EXPECT_EQ(lastItem().title, "A");
  settle();
  EXPECT_EQ(take(), (Journal{"A.show", "B.remove", "C.remove"}));
  EXPECT_EQ(stack(), (std::vector<std::string>{"A"}));
}

TEST_F(Navigator, MoveToRootMakesThePageTheOnlyOne) {
  nav->push(page("A"), false, false, 0);
  nav->push(page("B"), false, false, 0);
  take();
  nav->push(page("C"), false, true, 1);
  // C is added and shown before A and B go, so the navigator is not empty in between. With nothing
  // left below C, its back title is the root's.
  EXPECT_EQ(take(), (Journal{"B.hide forced", "C.add 1", "C.show", "A.remove", "B.remove"}));
  EXPECT_EQ(stack(), (std::vector<std::string>{"C"}));
  EXPECT_EQ(lastItem().backTitle, kCloseIcon);
}

TEST_F(Navigator, RefusedHideBlocksBackButNotPush) {
  nav->push(page("A"), false, false, 0);
  Page* b = page("B");
  b->refusesHide = true;
  nav->push(b, false, false, 0);
  take();
  // True means the request was dealt with, not that the page changed: B refused, so the index
  // stays 1 and shown stays set.
  EXPECT_TRUE(nav->back());
  EXPECT_EQ(take(), (Journal{"B.hide"}));
  EXPECT_FALSE(nav->flip->isFlipping());
  EXPECT_EQ(nav->flip->getCurrent(), 1);
  EXPECT_TRUE(nav->shown);
  nav->push(page("C"), false, false, 0);
  EXPECT_EQ(take(), (Journal{"B.hide forced", "C.add 0", "C.show"}));
  EXPECT_EQ(nav->flip->getCurrent(), 2);
}

TEST_F(Navigator, PageThatHandlesCloseKeepsTheNavigatorStill) {
  nav->push(page("A"), false, false, 0);
  Page* b = page("B");
  b->handlesClose = true;
  nav->push(b, false, false, 0);
  take();
  EXPECT_TRUE(nav->back());
  // closeRequested is asked before the hide. A page that handles the close itself is therefore not
  // even told to hide, and back() still answers true.
  EXPECT_EQ(take(), Journal{});
  EXPECT_EQ(nav->flip->getCurrent(), 1);
}

void countCall(const GUICallbackArg& arg, void* calls) {
  static_cast<std::vector<GUICallbackArg>*>(calls)->push_back(arg);
}

TEST_F(Navigator, BackOnTheRootRunsTheRootCallbackAndAnswersFalse) {
  nav->push(page("A"), false, false, 0);
  take();
  EXPECT_FALSE(nav->back()) << "no callback: still false";
  std::vector<GUICallbackArg> calls;
  // The second argument comes back to countCall as its void pointer, so it must be the same vector
  // type that countCall casts to.
  nav->rootBackCallback = GUIFunctionCallback::make(countCall, &calls);
  EXPECT_FALSE(nav->back());
  EXPECT_TRUE(calls.empty()) << "queued for the next redraw";
  guiRunCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].object, nav);
  EXPECT_EQ(calls[0].value1, 0);
  EXPECT_EQ(take(), (Journal{"A.hide"})) << "told once: shown is cleared after the first";
  EXPECT_FALSE(nav->shown);
  EXPECT_EQ(stack(), (std::vector<std::string>{"A"}));
  // With this set the callback runs inside back(), so the count reaches 2 without guiRunCalls().
  nav->immediateCallbacks = true;
  EXPECT_FALSE(nav->back());
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Navigator, BackTitleComesFromThePageThePageBelowOrTheRoot) {
  struct Case {
    const char* ownBackTitle;
    bool showsBack;
    bool onRoot;
    // Null stands for kCloseIcon, which is a std::string and so does not fit this field.
    const char* expected;
  };
  // The rows follow the order of choice. A page that hides its back button gets an empty title
  // even if it has one of its own, as in the fourth row; otherwise its own title wins, then the
  // title of the page below, then the root's.
  const Case cases[] = {
      {"Mine:extra", true, false, "Mine:extra"},  // the bar cuts the colon part
      {"", true, false, "A"},
      {"", true, true, nullptr},  // the root back title
      {"Mine", false, false, ""},
      {"", false, true, ""},
  };
  for (const Case& c : cases) {
    auto* n = new GUIPageNavigator(new BarLog);
    n->rootBackTitle = kCloseIcon;
    auto* log = static_cast<BarLog*>(n->bar);
    Page* below = page("A");
    Page* p = page("P");
    p->backTitle = c.ownBackTitle;
    p->showsBack = c.showsBack;
    if (!c.onRoot) n->push(below, false, false, 0);
    n->push(p, false, false, 0);
    EXPECT_EQ(log->items.back().title, "P");
    EXPECT_EQ(log->items.back().backTitle, c.expected ? c.expected : kCloseIcon) << c.ownBackTitle << c.onRoot;
    n->decref();
  }
}

TEST_F(Navigator, PageThatIsNoItemShowsTheNavigatorTitle) {
  auto* plain = new GUIControl;
  nav->push(plain, false, false, 0);
  EXPECT_EQ(lastItem().title, "Menu");
  EXPECT_EQ(lastItem().backTitle, "");
  EXPECT_FALSE(lastItem().right || lastItem().left);
  EXPECT_FALSE(nav->shown) << "not an item: never told";
  Page* a = page("A");
  a->rightControl = true;
  nav->push(a, false, false, 0);
  EXPECT_EQ(lastItem().backTitle, kCloseIcon) << "the page below is no item";
  EXPECT_TRUE(lastItem().right);
  // This control was not made by page(), so TearDown does not release the test's reference to it.
  plain->decref();
}

TEST_F(Navigator, PushWithoutAPageIsRefused) {
  // Has to exist before the push so that the error is captured.
  LogCapture log;
  nav->push(nullptr, true, false, 0);
  EXPECT_TRUE(log.has("GUIPageNavigator", "push", LOG_ERROR));
  EXPECT_TRUE(nav->flip->pages.empty());
  EXPECT_TRUE(bar->items.empty());
}

TEST_F(Navigator, LayoutPutsThePagesUnderTheBarsOverlap) {
  // The order is left, top, right, bottom. The bar takes the top margin into its own height, so
  // getMargins() reports 0 there while the other three come back unchanged.
  nav->setMargins({1, 2, 3, 4});
  EXPECT_EQ(nav->getMargins().top, 0);
  EXPECT_EQ(nav->getMargins().bottom, 4);
  nav->setNeedsLayout();
  nav->layoutIfNeeded();
  EXPECT_EQ(bar->getRect().height, 22) << "preferred 20 + the top margin";
  EXPECT_EQ(bar->getRect().width, 200);
  const Rectf f = nav->flip->getRect();
  EXPECT_EQ(f.y, 17) << "22 − an overlap of 5";
  // The flip takes what remains below its top edge: 100 − 17 = 83. Its first 5 pixels lie under
  // the bar, which is why the bar must be the last child.
  EXPECT_EQ(f.height, 83);
  EXPECT_EQ(nav->barOverlap(), 5);
  const GUIMargins m = nav->getMargins();
  EXPECT_EQ(m.left, 1);
  EXPECT_EQ(m.right, 3);
  EXPECT_EQ(nav->getChildren().back(), bar) << "the bar lies above the flip";
}

TEST_F(Navigator, FocusMovesIntoAPagePushedWhileTheFocusWasInside) {
  nav->layoutIfNeeded();
  Page* a = page("A");
  nav->push(a, false, false, 0);
  auto* first = add(a, "first", 10, 10, 20, 20);
  first->focusCapable = true;
  root->setFocus(first);
  ASSERT_EQ(nav->focusedControl(), first);
  Page* b = page("B");
  auto* second = add(b, "second", 10, 10, 20, 20);
  second->focusCapable = true;
  nav->push(b, true, false, 0);
  // The focus does not move at the push. The navigator remembers that it was inside, and hands it
  // to the new page's capable control when the slide is over.
  EXPECT_TRUE(nav->focusPending);
  settle();
  EXPECT_FALSE(nav->focusPending);
  EXPECT_EQ(nav->focusedControl(), second);
}

TEST_F(Navigator, BackButtonGoesBackWithItsSound) {
  std::vector<int> sounds;
  // Static, so that the lambda below can reach it without a capture.
  static std::vector<int>* heard = nullptr;
  heard = &sounds;
  guiServices().soundHook = [](int kind) { heard->push_back(kind); };
  guiResetScreenScale();
  guiSetScreenScale(200, 100, 127);
  const float savedTextSize = guiDefaultTextSize;
  SGFont* font = guitest::boxGuiFont();
  GUINavigationBarStyle style;
  style.smallFont = style.largeFont = font;
  auto* real = new GUINavigationBar(style);
  auto* n = new GUIPageNavigator(real);
  n->setRect(0, 0, 200, 100);
  root->addChild(n);
  n->decref();
  n->push(page("A"), false, false, 0);
  n->push(page("B"), false, false, 0);
  take();
  EXPECT_EQ(real->titleLabel.getText(), "B");
  EXPECT_EQ(real->backButton.label.getText(), "A");
  // One draw is needed before the button's screen rectangle is read, and the press below is aimed
  // from that rectangle.
  frame();
  const Rectf back = real->backButton.getScreenRect();
  ASSERT_GT(back.width, 0);
  begin(1, back.x + 2, back.y + back.height / 2);
  end(1, back.x + 2, back.y + back.height / 2);
  guiRunCalls();
  EXPECT_EQ(sounds, std::vector<int>{GUINavigationBar::BACK_SOUND});
  EXPECT_EQ(take(), (Journal{"B.hide"}));
  // The bar changes its titles as soon as the slide starts; B has been told to hide but is not
  // removed yet.
  EXPECT_EQ(real->titleLabel.getText(), "A");
  EXPECT_EQ(real->backButton.label.getText(), "") << "the root's close icon is not loaded here";
  // The navigator goes first because its bar's labels use the font deleted next. The scale and
  // text size are then put back for later tests.
  n->removeFromParent();
  font->deleteFont();
  CTexture::clearCache();
  guiResetScreenScale();
  guiDefaultTextSize = savedTextSize;
}

TEST_F(Navigator, SideControlsOfPagesGoToTheRealBar) {
  SGFont* font = guitest::boxGuiFont();
  GUINavigationBarStyle style;
  style.smallFont = style.largeFont = font;
  auto* real = new GUINavigationBar(style);
  auto* n = new GUIPageNavigator(real);
  Page* a = page("A");
  a->rightControl = true;
  n->push(a, false, false, 0);
  ASSERT_NE(real->rightControl, nullptr);
  EXPECT_EQ(real->rightControl->getParent(), real);
  EXPECT_EQ(real->rightControl->getRefCount(), 1) << "held by the bar's child list only";
  n->push(page("B"), false, false, 0);
  // B offers no right control, so the bar must drop A's and clear its pointer.
  EXPECT_EQ(real->rightControl, nullptr);
  n->decref();
  font->deleteFont();
  CTexture::clearCache();
}

TEST_F(Navigator, DestroyedNavigatorLeavesNoCallQueued) {
  nav->push(page("A"), false, false, 0);
  nav->push(page("B"), true, false, 0);
  // Makes the flip queue its end instead of reporting it during the draw. The single step of 1
  // outlasts the slide, and frame() is avoided because it would run the queue.
  nav->flip->immediateCallbacks = false;
  now += 1;
  setTime(now);
  root->draw();  // the slide ends and queues its end
  EXPECT_GT(guiQueuedCallCount(), 0);
  // This drops the last reference. A call left in the queue would later run on a destroyed
  // navigator, so the count must fall to 0 here.
  nav->removeFromParent();
  EXPECT_EQ(guiQueuedCallCount(), 0);
  take();
}

TEST_F(Navigator, ClearPagesAndFinishAndTrim) {
  nav->push(page("A"), false, false, 0);
  nav->push(page("B"), false, false, 0);
  nav->back();
  take();
  // Ends the slide at once, removes the pages above the current one, and returns whether a slide
  // was running; the second call finds none. A is not told of its show, which is left to
  // showIfHidden() below.
  EXPECT_TRUE(nav->finishAndTrim()) << "the back slide was running";
  EXPECT_EQ(take(), (Journal{"B.remove"}));
  EXPECT_FALSE(nav->finishAndTrim());
  nav->flipFinished(nullptr);
  EXPECT_EQ(take(), Journal{}) << "without the flip's report nothing is shown";
  nav->showIfHidden();
  EXPECT_EQ(take(), (Journal{"A.show"}));
  nav->clearPages();
  EXPECT_TRUE(nav->flip->pages.empty());
  // −1 is the index when there is no page.
  EXPECT_EQ(nav->flip->getCurrent(), -1);
}

}  // namespace
