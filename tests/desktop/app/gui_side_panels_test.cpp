// tests/desktop/app/gui_side_panels_test.cpp - the side panels: sizes by fraction and orientation, covered panels, margins and slides.
#include "desktop/app/gui_side_panels.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "tests/desktop/gui/gui_test_support.h"

namespace {

using guitest::GUIFixture;

// A control that keeps the margins it is given.
class Margined : public GUIControl, public GUIMarginHandling {
 public:
  void setMargins(const GUIMargins& m) override { margins = m; }
  GUIMargins margins;
};

// Side panels of 900 × 600 with a main control and two panels A and B.
class SidePanels : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    panels = new GUISidePanels();
    panels->setRect(0, 0, 900, 600);
    root->addChild(panels);
    // The parent keeps the control alive from here on, so the test gives up its own reference and
    // goes on using the plain pointer. The same holds for main below.
    panels->decref();
    main = new Margined();
    panels->setMain(main);
    main->decref();
    a = new Margined();
    b = new Margined();
  }
  void TearDown() override {
    // The test has kept its own references to a and b since SetUp(), so both stay valid while a
    // slide or a hide takes them out of the panels. They are given back here.
    a->decref();
    b->decref();
    GUIFixture::TearDown();
  }
  // Every animation to its end, the completions run, then a layout.
  void settle() {
    // The order matters: the clock goes past the end of the slides, the steps bring them there,
    // the queued completions then take out panels that have slid away, and the layout works with
    // the children that are left.
    setTime(now += 2);
    for (GUIControl* c : panels->getChildren()) c->animationStep();
    guiRunCalls();
    panels->layoutIfNeeded();
  }

  GUISidePanels* panels = nullptr;
  Margined *main = nullptr, *a = nullptr, *b = nullptr;
  double now = 100;
};

// Side panels that fill a holder not laid out yet, as at start-up: a panel
// shown then slides to its share of the holder's size, not to 0 × 0.
TEST_F(SidePanels, APanelShownBeforeTheFirstLayoutTakesItsShareOfTheSize) {
  auto* holder = new GUIControl();
  holder->laysOutChildren = true;
  root->addChild(holder);
  holder->decref();
  holder->setRect(0, 0, 900, 600);
  auto* fresh = new GUISidePanels();
  fresh->anchored = true;
  holder->addChild(fresh);
  fresh->decref();
  holder->setNeedsLayout();
  // Makes sure of the starting point: the holder has its size, but fresh is still 0 wide, so the
  // panel's share cannot come from the present width of fresh.
  ASSERT_EQ(fresh->getWidth(), 0);
  fresh->showPanel(a, 0.33f);
  setTime(now += 2);
  // settle() steps the children of panels, and this panel belongs to fresh, so the same steps are
  // done by hand.
  a->animationStep();
  guiRunCalls();
  fresh->layoutIfNeeded();
  EXPECT_EQ(a->getRect().width, 297);
  EXPECT_EQ(a->getRect().height, 600);
  fresh->hidePanel(a);
}

TEST_F(SidePanels, APanelTakesItsFractionOfTheLongerSide) {
  panels->showPanel(a, 0.33f);
  settle();
  EXPECT_EQ(a->getRect().x, 0) << "on the left by default";
  // 0.33 of the longer side, 900, is 297, and the main control gets the other 603. In the portrait
  // size below the longer side is the height, so the same 297 and 603 become heights.
  EXPECT_EQ(a->getRect().width, 297);
  EXPECT_EQ(a->getRect().height, 600);
  EXPECT_EQ(main->getRect().x, 297);
  EXPECT_EQ(main->getRect().width, 603);
  EXPECT_EQ(panels->layout, 1);

  panels->panelOnRight = true;
  // Setting the flag does not ask for a layout by itself, so the test does. The setRect() further
  // down needs no such call.
  panels->setNeedsLayout();
  panels->layoutIfNeeded();
  EXPECT_EQ(a->getRect().x, 603);
  EXPECT_EQ(main->getRect().x, 0);

  panels->setRect(0, 0, 600, 900);  // portrait: the next layout moves the panel to the top
  panels->layoutIfNeeded();
  EXPECT_EQ(panels->layout, 0);
  EXPECT_EQ(a->getRect().y, 0);
  EXPECT_EQ(a->getRect().width, 600);
  EXPECT_EQ(a->getRect().height, 297);
  EXPECT_EQ(main->getRect().y, 297);
  EXPECT_EQ(main->getRect().height, 603);
  panels->panelAtBottom = true;
  panels->setNeedsLayout();
  panels->layoutIfNeeded();
  EXPECT_EQ(a->getRect().y, 603);
  EXPECT_EQ(main->getRect().y, 0);
}

TEST_F(SidePanels, HidingTheLaterPanelBringsTheEarlierBackWithItsFraction) {
  panels->showPanel(a, 0.5f);
  settle();
  panels->showPanel(b, 0.2f);
  settle();
  EXPECT_EQ(panels->getPanel(), b);
  // 0.2 of 900. The fraction belongs to the panel and not to the place, so a gets its 0.5 back
  // below, which is 450.
  EXPECT_EQ(b->getRect().width, 180);
  EXPECT_EQ(a->getParent(), nullptr) << "the covered panel slid out and left";
  ASSERT_EQ(panels->getCoveredPanels().size(), 1u);

  panels->hidePanel(b);
  settle();
  EXPECT_EQ(panels->getPanel(), a);
  EXPECT_EQ(a->getParent(), panels);
  EXPECT_EQ(a->getRect().width, 450) << "its own fraction";
  EXPECT_EQ(b->getParent(), nullptr);

  panels->hidePanel(a);
  settle();
  EXPECT_EQ(panels->getPanel(), nullptr);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(main->getRect().x, 0);
  EXPECT_EQ(main->getRect().width, 900) << "the main control alone on the whole area";
  EXPECT_TRUE(panels->getCoveredPanels().empty());
}

TEST_F(SidePanels, ACoveredPanelCanBeForgottenOrShownAgain) {
  panels->showPanel(a, 0.5f);
  // No settle() in between, so a is still on its way when b covers it, and its slide out may be
  // unfinished when it is shown again below.
  panels->showPanel(b, 0.2f);
  panels->hidePanel(a);  // only forgotten: b stays
  EXPECT_TRUE(panels->getCoveredPanels().empty());
  EXPECT_EQ(panels->getPanel(), b);
  panels->showPanel(a, 0.4f);  // shown again while it may still slide out
  settle();
  EXPECT_EQ(panels->getPanel(), a);
  EXPECT_EQ(a->getParent(), panels) << "a panel shown again is not removed by its old slide";
  EXPECT_EQ(a->getRect().width, 360);
  panels->showPanel(a, 0.9f);
  EXPECT_EQ(panels->getFraction(), 0.4f) << "showing the shown panel changes nothing";
}

TEST_F(SidePanels, PanelsSlideInFromTheirSide) {
  panels->showPanel(a, 0.33f);
  EXPECT_TRUE(a->isAnimating());
  EXPECT_EQ(a->getRect().x, -297) << "it starts just off the left edge";
  // Looks into the middle of the slide without moving the member now, so the later settle() still
  // counts its 2 s from the old value.
  setTime(now + 0.5);
  a->animationStep();
  EXPECT_LT(a->getScreenRect().x, 0) << "half way in";
  EXPECT_GT(a->getScreenRect().x, -297);
  panels->layoutIfNeeded();
  EXPECT_TRUE(a->isAnimating()) << "the layout right after adding does not cut the slide short";
  settle();
  EXPECT_EQ(a->getRect().x, 0);
}

TEST_F(SidePanels, EachChildGetsThePartOfTheMarginBandItCovers) {
  // Set before the panel is shown, so the margins must also reach a child that is added later.
  panels->setMargins(10, 20, 30, 40);
  panels->showPanel(a, 0.33f);
  settle();
  struct Case {
    Margined* child;
    GUIMargins expected;
    const char* note;
  };
  // The panel covers x 0 to 297 and touches the left, top and bottom edges, so its right margin is
  // 0. The main control covers 297 to 900 and has no left margin for the same reason.
  const Case cases[] = {{a, {10, 20, 0, 40}, "the panel on the left"}, {main, {0, 20, 30, 40}, "the main control"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.child->margins.left, c.expected.left) << c.note;
    EXPECT_EQ(c.child->margins.top, c.expected.top) << c.note;
    EXPECT_EQ(c.child->margins.right, c.expected.right) << c.note;
    EXPECT_EQ(c.child->margins.bottom, c.expected.bottom) << c.note;
  }
}

TEST_F(SidePanels, ANewMainControlReplacesTheOldAsTheBottomChild) {
  panels->showPanel(a, 0.33f);
  auto* other = new Margined();
  // Since SetUp() the panels have held the only reference the test relies on. Without this one,
  // replacing main could destroy it before getParent() is asked.
  main->incref();
  panels->setMain(other);
  other->decref();
  EXPECT_EQ(main->getParent(), nullptr);
  main->decref();
  EXPECT_EQ(panels->getChildren().front(), other);
  EXPECT_EQ(panels->getMain(), other);
}

}  // namespace
