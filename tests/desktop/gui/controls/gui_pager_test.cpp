// tests/desktop/gui/controls/gui_pager_test.cpp - pagers swiped with pointer events at stepped GUI times, dot indicators and flips between pages.
#include "desktop/gui/controls/gui_pager.h"

#include "desktop/gui/controls/gui_dot_page_indicator.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/test_support.h"
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;

std::vector<float> asList(const Rectf& r) { return {r.x, r.y, r.width, r.height}; }

// value1 of every call.
void recordValue(const GUICallbackArg& arg, void* values) {
  // The pointer is the vector given when the callback was made, so that vector has to outlive the
  // callback; here both belong to the fixture.
  static_cast<std::vector<int64_t>*>(values)->push_back(arg.value1);
}

// Plain pages that count how often one was made.
class Pages : public GUICellHandler {
 public:
  explicit Pages(int n) : n(n) {}
  int count() override { return n; }
  GUIControl* cell(GUIControl* reusable, int, GUICellBased*) override {
    // Counts a page only when the pager offers none to reuse, so made is the number of controls
    // created and not of cells asked for.
    if (reusable) return reusable;
    made++;
    return new GUIControl;
  }
  int n;
  int made = 0;
};

// An indicator that writes down what it is told.
class IndicatorLog : public GUIPageIndicatorInterface {
 public:
  void setPageCount(int n) override { log.push_back("count " + std::to_string(n)); }
  void setCurrentPage(int i) override { log.push_back("page " + std::to_string(i)); }
  std::vector<std::string> log;
};

class Paging : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    // The screen scale is global, so it is reset before use and again in TearDown.
    guiResetScreenScale();
    guiSetScreenScale(200, 100, 254);
    now = 100;
    pager = new GUIPager;
    pager->setRect(0, 0, 200, 100);
    root->addChild(pager);
    pager->decref();
    pager->setCellHandler(&pages);
    // Callbacks then run inside the call that causes them, which lets the tests look at reported
    // without drawing another frame.
    pager->immediateCallbacks = true;
    // Draws once so that the pager has its layout before a test sends it touches.
    frame();
  }
  void TearDown() override {
    clipReset();
    guiResetScreenScale();
    GUIFixture::TearDown();
  }
  // Moves the GUI clock without drawing, so that pointer events can fall between frames at exact
  // times.
  void later(double dt) {
    now += dt;
    setTime(now);
  }
  void frame() {
    later(0.016);
    root->draw();
  }
  void reportPages() { pager->pageCallback = GUIFunctionCallback::make(recordValue, &reported); }
  // A straight horizontal drag in steps of 0.01 s, released after hold more seconds.
  void drag(float x, float dx, int steps, double hold) {
    begin(1, x, 50);
    for (int i = 1; i <= steps; i++) {
      // Time moves on before each event, as the pager can tell a fast swipe from a slow one just
      // by distance over time. A dx of −60 in 4 steps is 15 units per 0.01 s.
      later(0.01);
      move(1, x + dx * float(i) / float(steps), 50);
    }
    // Waiting with the finger still makes the release slow, so distance alone decides the page.
    later(hold);
    end(1, x + dx, 50);
  }
  // The content moves left as pages advance: page p of the 200-wide pager rests at −200 × p.
  float contentX() const { return pager->getContentPosition().x; }

  Pages pages{5};
  GUIPager* pager = nullptr;
  std::vector<int64_t> reported;
  double now = 100;
};

TEST_F(Paging, SwipesSettleOnWholePagesAndReportEachNewPageOnce) {
  struct Case {
    float dx;
    int steps;
    double hold;
    int page;  // where it settles from page 2
  };
  // Half a page is 100 units. The slow drags cover 60, which is short of it, and 130, which is
  // past it; the fast ones turn the page with the same 60.
  const Case cases[] = {
      {-60, 4, 0, 3},    // a fast swipe left turns one page
      {60, 4, 0, 1},     // and right the other way
      {-60, 4, 0.5, 2},  // slow and short of half a page: stays
      {-130, 4, 0.5, 3}, // slow, past half a page: the next one
  };
  for (const Case& c : cases) {
    pager->setCurrentPage(2, true, false, false);
    for (int i = 0; i < 3; i++) frame();
    ASSERT_FLOAT_EQ(contentX(), -400);
    // Switched on after the jump to page 2, so that the jump is not counted among the reports.
    reportPages();
    reported.clear();
    drag(100, c.dx, c.steps, c.hold);
    // A hundred frames are 1.6 s of GUI time, enough for the scroll to come to rest on the page.
    for (int i = 0; i < 100; i++) frame();
    EXPECT_EQ(pager->currentPage, c.page) << c.dx << " held " << c.hold;
    EXPECT_FLOAT_EQ(contentX(), -200.0f * float(c.page)) << c.dx;
    const std::vector<int64_t> once = c.page == 2 ? std::vector<int64_t>{} : std::vector<int64_t>{c.page};
    EXPECT_EQ(reported, once) << c.dx << " held " << c.hold;
    // Detached so that moving back to page 2 for the next case reports nothing.
    pager->pageCallback = GUICallbackRef();
  }
}

TEST_F(Paging, SetCurrentPageClampsAndReportsOnlyChangesUnlessForced) {
  IndicatorLog indicator;
  pager->setIndicator(&indicator);
  // A new indicator is told the state at once, the count before the page, since a page means
  // little without the count.
  EXPECT_EQ(indicator.log, (std::vector<std::string>{"count 5", "page 0"}));
  indicator.log.clear();
  reportPages();
  struct Case {
    int page;
    bool force;
    int expected;
    bool reports;
  };
  // The cases build on each other. With five pages 9 is limited to 4 and −2 to 0; asking for the
  // page already shown is silent unless forced, as in the second, third and last cases.
  const Case cases[] = {{3, false, 3, true}, {3, false, 3, false}, {3, true, 3, true},
                        {9, false, 4, true}, {-2, false, 0, true}, {0, true, 0, true}};
  for (const Case& c : cases) {
    reported.clear();
    indicator.log.clear();
    pager->setCurrentPage(c.page, true, c.force, false);
    EXPECT_EQ(pager->currentPage, c.expected) << c.page;
    EXPECT_EQ(reported, c.reports ? std::vector<int64_t>{c.expected} : std::vector<int64_t>{}) << c.page;
    EXPECT_EQ(indicator.log.size(), c.reports ? 1u : 0u) << c.page;
    EXPECT_FLOAT_EQ(contentX(), -200.0f * float(c.expected)) << "scrolled there at once";
  }
  // The indicator is on this function's stack while the pager lives until TearDown, so it must be
  // detached before the function returns.
  pager->setIndicator(nullptr);
}

TEST_F(Paging, BuildsAtMostThreePagesAndShowsOnlyTheVisibleOnes) {
  // The two ends come first, where a page has a neighbour on one side alone, and the jump from 0
  // to 4 shares just one page with a window of three.
  for (int page : {0, 4, 2}) {
    pager->setCurrentPage(page, true, false, false);
    frame();
    EXPECT_EQ(pager->windowSize(), 3) << page;
    const auto [first, last] = pager->visibleRange();
    EXPECT_LE(first, page);
    EXPECT_GE(last, page);
    for (int i = first; i <= last; i++) {
      GUIControl* c = pager->builtCell(i);
      ASSERT_NE(c, nullptr) << i;
      EXPECT_EQ(c->getRect().x, 200.0f * float(i)) << i;
      EXPECT_EQ(c->getRect().width, 200) << "a page is as wide as the pager";
      // Neighbours are built in advance but stay invisible until they scroll into view.
      EXPECT_EQ(c->visible, i == page) << "page " << i << " while showing " << page;
    }
  }
  EXPECT_LE(pages.made, 3) << "cells are reused while the window moves";
  pager->setRect(0, 0, 100, 100);
  frame();
  // Page 2 now rests at −2 × 100, and not at the old −400; five pages of 100 give the content
  // width of 500.
  EXPECT_FLOAT_EQ(contentX(), -200) << "a new width keeps the page";
  EXPECT_EQ(pager->getContentSize().x, 500);
}

TEST_F(Paging, FewerPagesThanTheWindowAndAZeroWidthPagerStaySound) {
  // The handler does not announce a changed count, so the reload has to follow.
  pages.n = 2;
  pager->reload();
  frame();
  EXPECT_EQ(pager->windowSize(), 2);
  pager->setRect(0, 0, 0, 100);
  frame();
  // With a width of 0, working out a page from an offset would divide by zero, so both the drag
  // and the settling frames after it are run.
  drag(0, -30, 3, 0);  // the divide-by-zero trap is on
  for (int i = 0; i < 20; i++) frame();
  EXPECT_EQ(pager->currentPage, 0);
}

TEST(DotPageIndicator, DotsAreSquaresSpacedByTheirSizeAndCentred) {
  struct Case {
    int pages;
    float width, height, dotSize;
    float size, firstX;
  };
  // A row of n dots with gaps of one dot is 2n − 1 sizes wide. Four dots in 100 give 100 / 7; at
  // size 10 they take 70 and start at 15. Two dots could be 33.3 wide, but the height limits them
  // to 20, so the row of 60 starts at 20.
  const Case cases[] = {
      {4, 100, 20, 0, 100.0f / 7, 0},   // as wide as fits
      {4, 100, 20, 10, 10, 15},         // a smaller size is kept, the row centred
      {4, 100, 20, 30, 100.0f / 7, 0},  // too large: as wide as fits
      {2, 100, 20, 0, 20, 20},          // the height limits
  };
  for (const Case& c : cases) {
    auto* indicator = new GUIDotPageIndicator;
    indicator->setRect(0, 0, c.width, c.height);
    indicator->dotSize = c.dotSize;
    indicator->setPageCount(c.pages);
    indicator->layoutIfNeeded();
    ASSERT_EQ(indicator->getChildren().size(), size_t(c.pages));
    for (int i = 0; i < c.pages; i++) {
      const Rectf r = indicator->getChildren()[size_t(i)]->getRect();
      // One dot and one gap make the step twice the size.
      EXPECT_NEAR(r.x, c.firstX + 2 * c.size * float(i), 1e-4) << c.pages << " dots, size " << c.dotSize;
      EXPECT_NEAR(r.width, c.size, 1e-4);
      EXPECT_NEAR(r.height, c.size, 1e-4);
      EXPECT_NEAR(r.y, (c.height - c.size) / 2, 1e-4);
    }
    indicator->decref();
  }
}

TEST(DotPageIndicator, DefaultDotsTakeTheIndicatorColourAndOnlyTheCurrentIsOpaque) {
  auto* indicator = new GUIDotPageIndicator;
  indicator->color2 = 0x80123456;
  indicator->setPageCount(4);
  indicator->setCurrentPage(3);
  // Reads the children anew on each call, because changing the page count changes which dots
  // exist.
  auto alphas = [&] {
    std::vector<uint32_t> colours;
    for (GUIControl* dot : indicator->getChildren()) colours.push_back(dot->color2);
    return colours;
  };
  // The indicator gives its red, green and blue, while its own alpha of 0x80 is replaced: 0xFF for
  // the current dot and 0x66 for the others.
  EXPECT_EQ(alphas(), (std::vector<uint32_t>{0x66123456, 0x66123456, 0x66123456, 0xFF123456}));
  indicator->setPageCount(2);
  EXPECT_EQ(indicator->current, 1) << "the page is limited to the new count";
  EXPECT_EQ(alphas(), (std::vector<uint32_t>{0x66123456, 0xFF123456}));
  // A page of −1 is kept as no page, so no dot is opaque, whereas a page past the end is limited
  // to the last one.
  indicator->setCurrentPage(-1);
  EXPECT_EQ(alphas(), (std::vector<uint32_t>{0x66123456, 0x66123456}));
  indicator->setCurrentPage(7);
  EXPECT_EQ(indicator->current, 1);
  indicator->decref();
}

TEST_F(Paging, AnIndicatorFollowsThePager) {
  auto* dots = new GUIDotPageIndicator;
  pager->setCurrentPage(2, true, false, false);
  pager->setIndicator(dots);
  EXPECT_EQ(dots->pageCount, 5);
  // Attached after the pager has moved, the indicator must still receive the present page and not
  // start from 0.
  EXPECT_EQ(dots->current, 2);
  drag(100, -60, 4, 0);
  // The drag draws no frames, so the indicator learns the new page when the touch is released,
  // before the scroll has settled.
  EXPECT_EQ(dots->current, 3);
  // The pager must let go first, as the decref below gives up the test's reference to the
  // indicator.
  pager->setIndicator(nullptr);
  dots->decref();
}

// A 200 × 100 flip over three recording pages, eased linearly.
class Flipping : public GUIFixture {
 protected:
  // Without easing, progress equals time over duration, so positions can be worked out by hand.
  static float linear(float t) { return t; }
  void SetUp() override {
    GUIFixture::SetUp();
    now = 100;
    flip = new GUIFlip;
    flip->setRect(0, 0, 200, 100);
    root->addChild(flip);
    flip->decref();
    for (const char* name : {"p0", "p1", "p2"}) {
      // The page starts under the root, which gives addPage an old parent to take it from.
      guitest::Recorder* page = add(root, name, 0, 0, 10, 10);
      page->captures = true;
      flip->addPage(page);
    }
    flip->immediateCallbacks = true;
    flip->flipEndCallback = GUIFunctionCallback::make(recordValue, &ends);
    flip->flipAbortCallback = GUIFunctionCallback::make(recordValue, &aborts);
    // Shows the first page without a slide. It adds nothing to ends or aborts, so the tests can
    // expect those lists to start out empty.
    flip->flipTo(0, GUIFlip::kNoFlip, nullptr, 0);
    // Positions are applied while drawing, so one draw with no time passing puts the pages in
    // place.
    draw(0);
  }
  void TearDown() override {
    clipReset();
    GUIFixture::TearDown();
  }
  void draw(double dt) {
    now += dt;
    setTime(now);
    root->draw();
  }
  float pageX(int i) const { return flip->pages[size_t(i)]->getRect().x; }

  GUIFlip* flip = nullptr;
  std::vector<int64_t> ends, aborts;
  double now = 100;
};

TEST_F(Flipping, PagesSlideInTheKindsDirectionAndTheEndIsReported) {
  EXPECT_EQ(flip->pages[0]->getParent(), flip) << "a page leaves its old parent";
  EXPECT_EQ(asList(flip->pages[0]->getRect()), (std::vector<float>{0, 0, 200, 100}));
  EXPECT_EQ(asList(flip->pages[1]->getRect()), (std::vector<float>{200, 0, 200, 100})) << "parked right of the flip";
  struct Case {
    int to, kind;
    float previousX, currentX;  // a quarter of the way
  };
  // After 0.5 s of 2 the progress is a quarter, or 50 of 200. Forward, the old page is at −50 and
  // the new one at 200 − 50 = 150; backward mirrors both signs.
  const Case cases[] = {{1, GUIFlip::kForward, -50, 150}, {0, GUIFlip::kBackward, 50, -150}};
  for (const Case& c : cases) {
    const int from = flip->getCurrent();
    ends.clear();
    flip->flipTo(c.to, c.kind, linear, 2);
    draw(0.5);
    EXPECT_TRUE(flip->isFlipping());
    EXPECT_FLOAT_EQ(pageX(from), c.previousX) << c.kind;
    EXPECT_FLOAT_EQ(pageX(c.to), c.currentX) << c.kind;
    draw(1.6);
    EXPECT_FALSE(flip->isFlipping());
    // The end value holds 1 in its low half and the kind of flip in the high half; the shift binds
    // tighter than the or.
    EXPECT_EQ(ends, std::vector<int64_t>{int64_t(1) | int64_t(c.kind) << 32});
    EXPECT_EQ(pageX(c.to), 0);
    // Idle pages are parked on the right whichever way they left, so a backward flip must bring
    // its page over from the left by itself.
    EXPECT_EQ(pageX(from), 200) << "parked again";
  }
  EXPECT_TRUE(aborts.empty());
}

TEST_F(Flipping, AFlipDuringAFlipReportsTheAbortAndStartsFromTheCurrentPage) {
  flip->flipTo(1, GUIFlip::kForward, linear, 1);
  draw(0.5);
  // The first flip is halfway. It is aborted once, and page 1, which was still sliding in, becomes
  // the page to leave.
  flip->flipTo(2, GUIFlip::kForward, linear, 1);
  EXPECT_EQ(aborts, std::vector<int64_t>{0});
  EXPECT_EQ(flip->previous, 1);
  EXPECT_EQ(flip->getCurrent(), 2);
  // Neither call may disturb the running flip: 2 is already the current page, and 3 is one past
  // the last index.
  flip->flipTo(2, GUIFlip::kForward, linear, 1);
  flip->flipTo(3, GUIFlip::kForward, linear, 1);
  EXPECT_EQ(aborts.size(), 1u) << "the current page and one past the end do nothing";
  // Returns whether a flip was running. Finishing early counts as an abort and not as an end,
  // which is why ends stays empty.
  EXPECT_TRUE(flip->finishFlip());
  EXPECT_FALSE(flip->finishFlip());
  EXPECT_EQ(aborts.size(), 2u);
  // The final positions appear with the next draw, not inside finishFlip.
  draw(0.01);
  EXPECT_EQ(pageX(2), 0);
  EXPECT_EQ(pageX(1), 200);
  EXPECT_TRUE(ends.empty());
}

TEST_F(Flipping, RemovingThePageFlippedAwayFromShowsTheCurrentInPlace) {
  // The pointers are taken first because removing a page shifts the indices.
  GUIControl* from = flip->pages[0];
  GUIControl* to = flip->pages[2];
  flip->flipTo(2, GUIFlip::kForward, linear, 1);
  draw(0.5);
  flip->removePage(from);
  EXPECT_EQ(flip->pages.size(), 2u);
  EXPECT_EQ(flip->getCurrent(), 1) << "the indices after the removed page move down";
  EXPECT_EQ(flip->pages[1], to);
  // The flip has lost the page it was leaving, so it must stop and put the current one at 0,
  // though half its time is left.
  draw(0.01);
  EXPECT_FALSE(flip->isFlipping());
  EXPECT_EQ(to->getRect().x, 0);
}

TEST_F(Flipping, AFlipFromNoPageWarnsAndSlidesOnlyTheNewOne) {
  auto* fresh = new GUIFlip;
  fresh->setRect(0, 0, 200, 100);
  root->addChild(fresh);
  fresh->decref();
  guitest::Recorder* page = add(root, "fresh", 0, 0, 10, 10);
  fresh->addPage(page);
  fresh->flipTo(0, GUIFlip::kForward, linear, 1);
  // Capture begins after flipTo, so the warning found below was written while drawing.
  LogCapture log;
  draw(0.5);
  EXPECT_TRUE(log.has("GUIFlip", "render", LOG_WARN, "dostep do zdeletowanego obiektu"));
  // Half of the slide is done, so the new page is at 200 − 100 even with no page leaving.
  EXPECT_FLOAT_EQ(page->getRect().x, 100);
}

TEST_F(Flipping, InsertingMovesTheCurrentIndexAndTouchesWaitForTheFlip) {
  guitest::Recorder* extra = add(root, "extra", 0, 0, 10, 10);
  // Inserting before the current page moves its index from 0 to 1, so that the same page stays
  // current.
  flip->insertPage(extra, 0);
  EXPECT_EQ(flip->getCurrent(), 1);
  EXPECT_EQ(flip->indexOfPage(extra), 0);
  // Inserting a page already in the list moves it. Once it is taken out of the front and put at 3,
  // p0 is back at index 0, and the current index follows it.
  flip->insertPage(extra, 3);
  EXPECT_EQ(flip->pages.size(), 4u) << "a page is listed once";
  EXPECT_EQ(flip->indexOfPage(extra), 3);
  EXPECT_EQ(flip->getCurrent(), 0);
  // Drops earlier entries so that the next check sees one frame alone.
  take();
  draw(0.01);
  EXPECT_EQ(take(), (guitest::Journal{"p0.draw"})) << "only the current page is drawn";
  begin(1, 50, 50);
  EXPECT_EQ(take(), (guitest::Journal{"p0.began"}));
  flip->flipTo(1, GUIFlip::kForward, linear, 1);
  EXPECT_EQ(take(), (guitest::Journal{"p0.cancelled"})) << "the page flipped away lets go of its touches";
  // This touch was cancelled by the flip, so its release must reach no page; the second touch
  // starts and ends while the flip is running.
  end(1, 50, 50);
  begin(2, 50, 50);
  end(2, 50, 50);
  EXPECT_TRUE(take().empty()) << "touches are swallowed during a flip";
  draw(0.5);
  EXPECT_EQ(take(), (guitest::Journal{"p0.draw", "p1.draw"})) << "both pages slide";
  // By now 1.5 s have passed since a flip of 1 s began, so it is over and touches reach the new
  // page.
  draw(1);
  take();
  begin(3, 50, 50);
  EXPECT_EQ(take(), (guitest::Journal{"p1.began"}));
  end(3, 50, 50);
}

}  // namespace
