// tests/desktop/gui/controls/gui_scroll_test.cpp - scroll areas fed with pointer events at stepped GUI times: drags, flicks, springs, pages, wheel, keys and bars.
#include "desktop/gui/controls/gui_scroll.h"

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/render/gl_window_environment.h"
#include <cmath>

namespace {

using guitest::GUIFixture;

// An inch is 2.54 cm, so 254 dots per inch make 100 pixels per centimetre.
constexpr float kPixelsPerCm = 100;  // the test screen: 254 dpi

// A 100 x 100 vertical scroll at the root's origin over a 100 x 1000 content.
class Scrolling : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    // The screen scale is shared by the whole process. It is reset here so that an earlier test
    // can't influence this one, and again in TearDown for the tests that follow.
    guiResetScreenScale();
    guiSetScreenScale(200, 100, 254);
    now = 100;
    scroll = makeScroll(root, {0, 0, 100, 100}, {100, 1000});
  }
  void TearDown() override {
    clipReset();
    guiResetScreenScale();
    GUIFixture::TearDown();
  }
  // The parent keeps the scroll alive once the creating reference is dropped, so the returned
  // pointer is valid only while the scroll stays in the tree.
  GUIScroll* makeScroll(GUIControl* parent, const Rectf& r, const Vec2f& contentSize) {
    auto* s = new GUIScroll;
    s->setRect(r);
    parent->addChild(s);
    s->decref();
    s->setContentSize(contentSize);
    return s;
  }
  // Moves the local clock and the GUI clock together without drawing, so time passes but no
  // coasting or spring is stepped. Setting only one of them would put later() out of step.
  void at(double t) {
    now = t;
    setTime(t);
  }
  void later(double dt) { at(now + dt); }
  // One frame dt later.
  void frame(double dt = 0.016) {
    // The time has to advance before the draw, since drawing is what moves a released scroll on by
    // the elapsed time.
    later(dt);
    root->draw();
  }
  // A straight drag from (x, y) by (dx, dy) in steps of 0.01 s; released after hold more seconds.
  void drag(float x, float y, float dx, float dy, int steps, double hold = 0) {
    // Every position is worked out from the start instead of added up, so the last move lands
    // exactly where the release happens. With hold 0 the release comes at the time of the last
    // move and keeps its speed; a long hold lets the speed die away.
    begin(1, x, y);
    for (int i = 1; i <= steps; i++) {
      later(0.01);
      move(1, x + dx * float(i) / float(steps), y + dy * float(i) / float(steps));
    }
    later(hold);
    end(1, x + dx, y + dy);
  }
  float contentY() const { return scroll->getContentPosition().y; }

  GUIScroll* scroll = nullptr;
  double now = 100;
};

TEST_F(Scrolling, DraggingPastTheStartMovesAtHalfSpeedAndSpringsBackOntoTheBound) {
  begin(1, 50, 20);
  later(0.01);
  move(1, 50, 40);
  EXPECT_FLOAT_EQ(contentY(), 10) << "20 pixels of finger past the start, 10 of content";
  later(0.01);
  move(1, 50, 80);
  // The finger is now 60 pixels from where it went down, and half of that is 30.
  EXPECT_FLOAT_EQ(contentY(), 30);
  later(0.5);  // still, so nothing flicks
  end(1, 50, 80);
  float previous = scroll->position.y;
  int frames = 0;
  // Both conditions are needed: the content may touch the bound while the scroll still counts as
  // coasting. The 300-frame limit turns a spring that doesn't settle into a failure instead of a
  // hang.
  for (; frames < 300 && (scroll->position.y != 0 || scroll->coasting); frames++) {
    frame();
    EXPECT_GE(scroll->position.y, 0) << "never past the bound, frame " << frames;
    EXPECT_LE(scroll->position.y, previous) << "straight back, frame " << frames;
    previous = scroll->position.y;
  }
  EXPECT_LT(frames, 300);
  EXPECT_EQ(contentY(), 0);
  for (int i = 0; i < 5; i++) frame();
  EXPECT_EQ(contentY(), 0) << "and it stays there";
  EXPECT_FALSE(scroll->coasting);
}

TEST_F(Scrolling, ATouchHeldBeforeAFastReleaseNeverFlicks) {
  struct Case {
    double held;  // before the fast part
    bool flick;
  };
  // The fast part lasts 0.03 s in both cases, so the touches last 0.03 s and 0.30 s. The release
  // speed is the same, which leaves the hold as the only difference.
  const Case cases[] = {{0.0, true}, {0.27, false}};
  for (const Case& c : cases) {
    // Starting each case at -400 keeps the content far from both ends, so neither the halved drag
    // nor the spring takes part.
    scroll->scrollTo(false, nullptr, {0, -400}, 0);
    begin(1, 50, 80);
    later(c.held);
    for (int i = 1; i <= 3; i++) {
      later(0.01);
      move(1, 50, 80 - 20.0f * float(i));  // 20 cm/s
    }
    end(1, 50, 20);
    EXPECT_EQ(scroll->flicked, c.flick) << "held " << c.held;
    // The velocity is measured even when no flick follows, so it can't serve as the sign of one;
    // the flicked flag does.
    EXPECT_GT(guiPixelsToCmPhysical(std::fabs(scroll->velocity.y)), 10) << "fast either way";
    // One long frame and a hundred short ones let the movement die out before the next case puts
    // the content back.
    frame(1);
    for (int i = 0; i < 100; i++) frame();
  }
}

TEST_F(Scrolling, QuickFlicksDoubleTheRunningSpeedUpToTheCap) {
  // The content is made so long that the end doesn't come into play.
  scroll->setContentSize({100, 1e7f});
  // The cap is 10000 cm/s, a million pixels per second here. Doubling from 2000 gives 512000 at k
  // = 8, and k = 9 would give 1024000, so the cap holds from there on.
  const float cap = 10000 * kPixelsPerCm;
  float expected = 0;
  for (int k = 0; k < 12; k++) {
    const float before = scroll->velocity.y;
    // The distance of 80 pixels in four steps of 0.01 s makes 2000 pixels per second. No frame is
    // drawn between flicks, so the running speed doesn't decay before the next one doubles it.
    drag(50, 90, 0, -80, 4);  // 2000 px/s upwards, a flick
    ASSERT_TRUE(scroll->flicked) << k;
    // Upward speeds are negative: min picks the faster of the doubled speed and the finger's own,
    // and max then holds it at the cap.
    expected = k == 0 ? -2000 : std::max(-cap, std::min(2 * before, -2000.0f));
    EXPECT_NEAR(scroll->velocity.y, expected, std::fabs(expected) * 1e-3f) << "flick " << k;
    later(0.01);
  }
  EXPECT_FLOAT_EQ(scroll->velocity.y, -cap);
  drag(50, 10, 0, 80, 4);  // the other way: no boost
  EXPECT_NEAR(scroll->velocity.y, 2000, 2);
}

TEST_F(Scrolling, AVerticalScrollInAHorizontalPagerLeavesSidewaysDragsToThePager) {
  // The fixture gave up its own reference when it made this scroll, so the member must not be used
  // after this line.
  scroll->removeFromParent();
  GUIScroll* pager = makeScroll(root, {0, 0, 200, 100}, {600, 100});
  pager->horizontal = true;
  pager->vertical = false;
  GUIScroll* list = makeScroll(pager->getContent(), {0, 0, 200, 100}, {200, 1000});
  struct Case {
    float dx, dy;
    bool pagerTakes;
  };
  // The axis with the larger movement decides. In the last case the finger also moves 10 pixels
  // vertically, but 25 sideways outweigh that and the pager takes the touch.
  const Case cases[] = {{-30, -5, true}, {-5, -30, false}, {-25, -10, true}};
  for (const Case& c : cases) {
    begin(1, 150, 80);
    later(0.01);
    move(1, 150 + c.dx, 80 + c.dy);
    // The touch is looked up between move and release, while it is still down and has a holder.
    GUITouch* t = root->findTouch(1);
    EXPECT_EQ(pager->holdsTouch(t), c.pagerTakes) << c.dx << "," << c.dy;
    EXPECT_EQ(list->holdsTouch(t), !c.pagerTakes) << c.dx << "," << c.dy;
    // The still half second prevents a flick, and the frames after the release let both scrolls
    // settle before the next case.
    later(0.5);
    end(1, 150 + c.dx, 80 + c.dy);
    for (int i = 0; i < 60; i++) frame();
  }
}

TEST_F(Scrolling, AWheelOverContentThatCannotMoveScrollsTheOuterScroll) {
  // This content is exactly as large as its scroll, so there is nothing to move and the wheel goes
  // on to the outer scroll.
  GUIScroll* innerFits = makeScroll(scroll->getContent(), {0, 0, 100, 50}, {100, 50});
  GUIScroll* innerLong = makeScroll(scroll->getContent(), {0, 50, 100, 50}, {100, 500});
  struct Case {
    float y;
    GUIScroll* moves;
  };
  // One wheel step moves a tenth of the scroll's height: 10 for the outer one, 5 for the inner.
  // After the first case the outer content stands at -10, so y 70 on the screen is 80 in the
  // content, still inside innerLong's 50 to 100.
  const Case cases[] = {{20, scroll}, {70, innerLong}};
  for (const Case& c : cases) {
    const float outerBefore = contentY(), innerBefore = innerLong->getContentPosition().y;
    GUIPointerEvent e = guitest::pointer(2, 50, c.y);
    e.type = GUIPointerEvent::MouseWheel;
    e.button = 4;  // towards the end
    root->pointerBegin(1, &e);
    root->pointerEnded(1, &e);
    EXPECT_FLOAT_EQ(contentY(), outerBefore - (c.moves == scroll ? 10 : 0)) << c.y;
    EXPECT_FLOAT_EQ(innerLong->getContentPosition().y, innerBefore - (c.moves == innerLong ? 5 : 0)) << c.y;
    EXPECT_EQ(innerFits->getContentPosition().y, 0);
  }
  // Only one step was taken down on the outer scroll, so one step up brings it from -10 back to 0.
  GUIPointerEvent up = guitest::pointer(3, 50, 20);
  up.type = GUIPointerEvent::MouseWheel;
  up.button = 3;
  root->pointerBegin(1, &up);
  root->pointerEnded(1, &up);
  EXPECT_FLOAT_EQ(contentY(), 0) << "back to the start, and no further";
}

TEST_F(Scrolling, BarsFadeInAfterCreationStayAndFadeOut) {
  struct Case {
    double after;  // seconds since creation
    int alpha;     // -1: no visible bar
  };
  // The cases must stay in rising order because the clock is moved forward through them. At 1.25 s
  // the bar is halfway through fading in and at 2.75 s halfway through fading out, each half of
  // the full 127.
  const Case cases[] = {{0.5, -1}, {1.25, 63}, {1.5, 127}, {2.0, 127}, {2.5, 127}, {2.75, 63}, {3.1, -1}};
  for (const Case& c : cases) {
    at(100 + c.after);
    root->draw();
    ASSERT_NE(scroll->vertBar, nullptr);
    const int alpha = int(scroll->vertBar->color2 >> 24);
    if (c.alpha < 0) {
      // A faded bar may be either hidden or fully transparent; both leave nothing to see.
      EXPECT_TRUE(alpha == 0 || !scroll->vertBar->visible) << c.after;
    } else {
      EXPECT_TRUE(scroll->vertBar->visible) << c.after;
      EXPECT_NEAR(alpha, c.alpha, 1) << c.after;
      EXPECT_EQ(scroll->vertBar->color2 & 0xffffff, 0xffffffu) << "white";
    }
  }
  EXPECT_EQ(scroll->horizBar, nullptr) << "no horizontal scrolling, no bar";
}

TEST_F(Scrolling, EdgeShadowsDarkenWithTheContentHiddenBeyondEachEdge) {
  scroll->shadowColour = 0x80000000;
  const float u = guiDefaultTextSize;
  ASSERT_GT(u, 0);
  struct Case {
    float y;
    int top, bottom;  // alpha of the outer edges
  };
  // The alpha grows with the hidden length measured in units of u and stops at 255, not at the
  // colour's own 0x80. A quarter of a unit gives 128 / 4 = 32, while two units already reach the
  // limit.
  const Case cases[] = {
      {0, 0, 255},       // at the start nothing is hidden above
      {-u / 4, 32, 255}, // a quarter of the unit above: a quarter of the colour's alpha
      {-900, 255, 0},    // at the end nothing is hidden below
  };
  for (const Case& c : cases) {
    scroll->scrollTo(false, nullptr, {0, c.y}, 0);
    root->draw();
    ASSERT_NE(scroll->topShadow, nullptr);
    ASSERT_NE(scroll->bottomShadow, nullptr);
    auto alpha = [](uint32_t vertexColour) { return int(vertexColour >> 24); };  // bytes r, g, b, a
    // Vertex 0 lies on a shadow's upper edge and vertex 3 on its lower one. The outer edge is
    // therefore vertex 0 for the top shadow but vertex 3 for the bottom one.
    EXPECT_NEAR(alpha(scroll->topShadow->colours[0]), c.top, 1) << c.y;
    EXPECT_EQ(alpha(scroll->topShadow->colours[3]), 0) << "the inner edge is clear";
    EXPECT_NEAR(alpha(scroll->bottomShadow->colours[3]), c.bottom, 1) << c.y;
    EXPECT_EQ(alpha(scroll->bottomShadow->colours[0]), 0);
  }
  // A shadow is three units deep, but no deeper than 50 pixels, half the height of this scroll.
  const float m = std::min(3 * u, 50.0f);
  EXPECT_FLOAT_EQ(scroll->topShadow->vertices[3].y, m);
  EXPECT_FLOAT_EQ(scroll->bottomShadow->vertices[0].y, 101 - m);
  // An earlier child is drawn first, so the shadow lies beneath the content.
  EXPECT_LT(scroll->indexOfChild(scroll->bottomShadow), scroll->indexOfChild(scroll->getContent()));
}

TEST_F(Scrolling, TheBarShowsTheVisibleFractionAtTheScrolledPlace) {
  scroll->scrollTo(false, nullptr, {0, -450}, 0);
  root->draw();
  ASSERT_NE(scroll->vertBar, nullptr);
  const Rectf r = scroll->vertBar->getRect();
  EXPECT_FLOAT_EQ(r.x, 88);
  EXPECT_FLOAT_EQ(r.width, 8);
  EXPECT_FLOAT_EQ(r.height, 16) << "a tenth of 92 is below the least length";
  // The track is 100 less a margin of 4 at both ends, 92 pixels. The content is scrolled by 450 of
  // 1000, so the bar starts 0.45 of the track below the margin, at 45.4.
  EXPECT_FLOAT_EQ(r.y, 4 + 92 * 0.45f);
}

TEST_F(Scrolling, PagedFlicksTurnOnePageAndSlowDragsSettleOnTheNearest) {
  scroll->pageSize = {0, 100};
  struct Case {
    float dy;
    int steps;
    double hold;
    float page;  // content y after settling
  };
  // Each case starts on the page where the last one settled. From -100, a slow drag of -40 ends at
  // -140 and returns to -100, while one of -70 ends at -170 and goes on to -200. The flick back
  // then turns one page, to -100.
  const Case cases[] = {
      {-60, 4, 0, -100},   // a flick of 60 pixels turns a whole page
      {-40, 4, 0.5, -100}, // slow, 40 pixels short of the next page: stays
      {-70, 4, 0.5, -200}, // slow, past half a page: the next one
      {60, 3, 0, -100},    // a flick back
  };
  for (const Case& c : cases) {
    drag(50, 50, 0, c.dy, c.steps, c.hold);
    for (int i = 0; i < 200; i++) frame();
    EXPECT_FLOAT_EQ(contentY(), c.page) << c.dy << " held " << c.hold;
  }
}

TEST_F(Scrolling, ArrowKeysStepHalfTheHeightUntilTheEnd) {
  root->setFocus(scroll);
  ASSERT_EQ(root->getFocused(), scroll) << "a long content lets the scroll take the focus";
  scroll->scrollTo(false, nullptr, {0, -850}, 0);
  // The step is half of the 100-pixel height, so from -850 it ends exactly on the last position,
  // -900. The movement is animated, hence the frames before the check.
  EXPECT_TRUE(root->key(kGuiKeyDown, 0));
  for (int i = 0; i < 20; i++) frame();
  EXPECT_FLOAT_EQ(contentY(), -900);
  EXPECT_FALSE(scroll->canScroll(kGuiKeyDown));
  // The answer tells whether the key was used, so it has to turn false once the end is reached.
  EXPECT_FALSE(root->key(kGuiKeyDown, 0)) << "nothing left below";
  EXPECT_TRUE(root->key(kGuiKeyUp, 0));
  for (int i = 0; i < 20; i++) frame();
  EXPECT_FLOAT_EQ(contentY(), -850);
}

TEST_F(Scrolling, FocusingAControlInsideScrollsItIntoView) {
  auto* target = new guitest::Recorder(journal, "target");
  target->focusCapable = true;
  target->setRect(0, 600, 100, 30);
  scroll->getContent()->addChild(target);
  target->decref();
  root->setFocus(target);
  for (int i = 0; i < 60; i++) frame();
  // The control spans 600 to 630 in the content. Bringing its lower edge to the scroll's lower
  // edge takes 630 - 100 = 530.
  EXPECT_FLOAT_EQ(contentY(), -530) << "its bottom at the scroll's bottom";
}

TEST_F(Scrolling, AnArrowOnTheFocusedScrollFocusesTheFirstControlInsideIt) {
  auto* inside = new guitest::Recorder(journal, "inside");
  inside->focusCapable = true;
  // The control lies at y 20 to 50, already in view, so focusing it gives no reason to scroll.
  inside->setRect(10, 20, 50, 30);
  scroll->getContent()->addChild(inside);
  inside->decref();
  root->setFocus(scroll);
  EXPECT_TRUE(root->key(kGuiKeyDown, 0));
  EXPECT_EQ(root->getFocused(), inside);
  EXPECT_FLOAT_EQ(contentY(), 0) << "the focus moved instead of the content";
}

TEST_F(Scrolling, TheContentBackgroundCoversOneScrollBeyondBothEnds) {
  auto* background = new GUIControl;
  scroll->setContentBackground(background);
  background->decref();
  root->draw();
  const Rectf r = background->getRect();
  // The scroll's height of 100 is added above and below the content's 1000, which gives y -100 and
  // height 1200. Content dragged past either end still has background behind it.
  EXPECT_EQ((std::vector<float>{r.x, r.y, r.width, r.height}), (std::vector<float>{0, -100, 100, 1200}));
  EXPECT_EQ(scroll->getContent()->getChildren().front(), background) << "under the content's children";
}

TEST_F(Scrolling, ScrollToRectOnBothAxesAlignsOnlyHorizontally) {
  scroll->horizontal = true;
  scroll->setContentSize({1000, 1000});
  scroll->scrollToRect({300, 500, 20, 20}, false, false);
  // The rectangle ends at x 320, and its right edge comes to the scroll's right edge: 320 - 100 =
  // 220. Its y of 500 is also out of view, yet the vertical position stays at 0.
  EXPECT_FLOAT_EQ(scroll->getContentPosition().x, -220);
  EXPECT_FLOAT_EQ(contentY(), 0);
}

TEST_F(Scrolling, ScrollEventsReportTheDragAndItsEnd) {
  std::vector<std::pair<int64_t, float>> events;
  // Records the kind of each event with the vertical position it carries. It keeps a reference to
  // the test's vector, so that vector must outlive any call.
  struct Sink : GUICallbackBase {
    explicit Sink(std::vector<std::pair<int64_t, float>>& e) : events(e) {}
    void call(const GUICallbackArg& a) override { events.push_back({a.value2, guiScrollEventPosition(a).y}); }
    bool equals(const GUICallbackBase* o) const override { return o == this; }
    bool targets(const void*) const override { return false; }
    std::vector<std::pair<int64_t, float>>& events;
  };
  scroll->scrollCallback = GUICallbackRef::adopt(new Sink(events));
  // Calls are made during the pointer events themselves, so the list is complete without running a
  // queue.
  scroll->immediateCallbacks = true;
  // The callback is already set here, yet the first event expected is the start of the drag: this
  // jump reports nothing.
  scroll->scrollTo(false, nullptr, {0, -100}, 0);
  drag(50, 50, 0, -30, 1, 0.5);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front().first, GUIScroll::kScrollEventDragBegan);
  EXPECT_FLOAT_EQ(events.front().second, -100);
  EXPECT_EQ(events[events.size() - 2].first, GUIScroll::kScrollEventDragMoved);
  EXPECT_EQ(events.back().first, GUIScroll::kScrollEventTouchEnded);
  EXPECT_FLOAT_EQ(events.back().second, -130);
}

// The bars drawn over a black screen after a drag: white, at most half opaque.
class ScrollBarDrawing : public guitest::OnWindow<Scrolling> {
 protected:
  void SetUp() override {
    OnWindow::SetUp();
    // The base set-up has already made the scroll, which is only enlarged here to fill the window.
    scroll->setRect(0, 0, glwindow::kWidth, glwindow::kHeight);
  }
};

TEST_F(ScrollBarDrawing, AfterADragTheBarIsWhiteAndAtMostHalfOpaque) {
  // Half a second without movement before the release prevents a flick, so the content stands
  // still when the bar is drawn.
  drag(30, 40, 0, -20, 2, 0.5);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  root->draw();
  ASSERT_NE(scroll->vertBar, nullptr);
  const Rectf bar = scroll->vertBar->getRect();
  const int x = int(bar.x + bar.width / 2), y = int(bar.y + bar.height / 2);
  // GL counts rows from the bottom and the GUI from the top, so y is mirrored.
  const glwindow::Pixel p = glwindow::readPixel(x, glwindow::kHeight - 1 - y);
  EXPECT_GT(p.r, 32) << "the bar shows";
  EXPECT_LE(p.r, 128) << "at most half white over black";
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
  // The bar is 8 pixels wide, so a point 10 pixels left of its middle is clear of it.
  const glwindow::Pixel beside = glwindow::readPixel(x - 10, glwindow::kHeight - 1 - y);
  EXPECT_EQ(beside.r, 0) << "the content has no colour";
}

TEST_F(ScrollBarDrawing, ContentBeyondTheScrollIsCutAway) {
  scroll->setRect(0, 0, 32, 32);
  scroll->getContent()->color = 0xffff0000;  // 100 wide, 1000 high
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  root->draw();
  EXPECT_EQ(glwindow::readPixel(16, glwindow::kHeight - 1 - 16).r, 255) << "inside";
  // The points at 48 lie inside the 100 by 1000 content but outside the 32-pixel scroll. Without
  // clipping they would be red.
  const glwindow::Pixel right = glwindow::readPixel(48, glwindow::kHeight - 1 - 16);
  const glwindow::Pixel below = glwindow::readPixel(16, glwindow::kHeight - 1 - 48);
  EXPECT_EQ(right.r, 0) << "right of the scroll";
  EXPECT_EQ(below.r, 0) << "below the scroll";
}

}  // namespace
