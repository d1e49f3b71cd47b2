// tests/desktop/gui/popup/tooltip_manager_test.cpp - hover sequences over controls with tooltips, in stepped GUI time.
#include "desktop/gui/popup/tooltip_manager.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_tooltip_info.h"
#include "desktop/gui/popup/help_bubble.h"
#include "tests/desktop/gui/popup/bubble_test_support.h"
#include <gtest/gtest.h>

namespace {

constexpr uint64_t kMouse = 7;
constexpr float kHover = 0;  // pressure of a pointer with no button held

// Answers a fixed record: the blocked one, or a new one without a control.
class FixedTooltip : public GUIControl {
 public:
  explicit FixedTooltip(bool blocked) : blocked(blocked) {}
  GUITooltipInfo* findTooltip(GUITouch*) override {
    if (blocked) return GUITooltipInfo::blocked();
    auto* info = new GUITooltipInfo;
    info->text = "free";
    return info;
  }
  bool blocked;
};

// A 400 × 300 root; a control with a tooltip at (100, 100, 50, 20); the
// manager over everything, laid out once, registered for every hovering pointer.
class Tooltips : public guitest::BubbleFixture {
 protected:
  void SetUp() override {
    BubbleFixture::SetUp();
    guiSetScreenScale(400, 300, 160);
    resizeRoot(400, 300);
    button = add(root, "button", 100, 100, 50, 20);
    button->tooltip = "Starts the simulation";
    manager = new TooltipManager;
    manager->passThrough = true;
    manager->setRect(0, 0, 400, 300);
    root->addChild(manager);
    manager->decref();
    manager->setHoverMode(2);
    manager->layoutIfNeeded();
  }
  void TearDown() override {
    guiResetScreenScale();
    BubbleFixture::TearDown();
  }
  // GUI time t, then the calls that are due.
  void at(double t) {
    setTime(t);
    guiRunCalls();
  }
  bool showing() const { return manager->currentTooltip() != nullptr; }
  GUIControl* bubble() const { return showing() ? manager->currentTooltip()->bubble : nullptr; }

  guitest::Recorder* button = nullptr;
  TooltipManager* manager = nullptr;
};

TEST_F(Tooltips, RestingPointerShowsTheTooltipAndItGoesTenSecondsLater) {
  begin(kMouse, 110, 110, kHover);
  at(100.25);
  EXPECT_FALSE(showing());
  at(100.35);
  ASSERT_TRUE(showing());
  const GUITooltipInfo* info = manager->currentTooltip();
  EXPECT_EQ(info->text, "Starts the simulation");
  EXPECT_EQ(info->control, button);
  EXPECT_FLOAT_EQ(info->targetRect.x, 100);
  EXPECT_FLOAT_EQ(info->targetRect.y, 100);
  EXPECT_FLOAT_EQ(info->targetRect.width, 50);
  EXPECT_FLOAT_EQ(info->targetRect.height, 20);
  // The bubble is the manager's last child and lies beside the control, above it (equal room wins above).
  ASSERT_NE(bubble(), nullptr);
  EXPECT_EQ(manager->getChildren().back(), bubble());
  const Rectf r = bubble()->getRect();
  EXPECT_LE(r.y + r.height, 100);
  EXPECT_FALSE(guiRectsIntersect(r, info->targetRect));
  EXPECT_EQ(static_cast<HelpBubble*>(bubble())->helpContent.label.getText(), "Starts the simulation");
  // Ten seconds on screen, although the pointer stays.
  at(110.2);
  EXPECT_TRUE(showing());
  at(110.45);
  EXPECT_FALSE(showing());
  EXPECT_TRUE(manager->getChildren().empty());
  // Resting on does not bring it back: only a move of 5 mm starts a new wait.
  at(120);
  EXPECT_FALSE(showing());
}

TEST_F(Tooltips, SmallMovesDoNotRestartTheWait) {
  const float tolerance = manager->moveTolerance;
  ASSERT_NEAR(tolerance, guiEffectiveDpi() / 25.4f * 5, 1e-4);
  ASSERT_GT(tolerance, 10);
  ASSERT_LT(tolerance, 35);  // the moves below stay over the control
  begin(kMouse, 110, 105, kHover);
  at(100.2);
  move(kMouse, 110 + tolerance * 0.9f, 105, kHover);  // under 5 mm from where the wait began
  at(100.35);
  EXPECT_TRUE(showing()) << "a small move restarted the wait";
  manager->hideTooltip();

  // A move of 5 mm or more waits again from the new position.
  move(kMouse, 110, 105, kHover);
  at(100.5);
  move(kMouse, 110 + tolerance, 105, kHover);
  at(100.7);
  EXPECT_FALSE(showing());
  at(100.85);
  EXPECT_TRUE(showing());
}

TEST_F(Tooltips, LeavingTheHotRectangleRemovesItAtOnce) {
  begin(kMouse, 110, 110, kHover);
  at(100.35);
  ASSERT_TRUE(showing());
  for (Vec2f p : {Vec2f{100, 100}, Vec2f{150, 120}, Vec2f{150, 100}, Vec2f{125, 110}}) {
    move(kMouse, p.x, p.y, kHover);
    EXPECT_TRUE(showing()) << "inside the hot rectangle at " << p.x << ", " << p.y;
  }
  move(kMouse, 151, 120, kHover);
  EXPECT_FALSE(showing());
  EXPECT_TRUE(manager->getChildren().empty());
  // A new wait began there; back over the control (a small move) it shows 0.3 s after the leave.
  move(kMouse, 140, 110, kHover);
  at(100.6);
  EXPECT_FALSE(showing());
  at(100.7);
  EXPECT_TRUE(showing());
}

TEST_F(Tooltips, PressingAButtonOrEndingTheHoverRemovesIt) {
  begin(kMouse, 110, 110, kHover);
  at(100.35);
  ASSERT_TRUE(showing());
  move(kMouse, 110, 110, 1);  // the button goes down: the hovering touch ends
  EXPECT_FALSE(showing());
  at(101);
  EXPECT_FALSE(showing()) << "a show call outlived the hovering touch";
  end(kMouse, 110, 110, 1);

  // A pointer that leaves the window ends its touch too, before the wait is over.
  begin(kMouse, 110, 110, kHover);
  cancel(kMouse, 110, 110);
  at(102);
  EXPECT_FALSE(showing());
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

TEST_F(Tooltips, ResizeRemovesItSameSizeLayoutDoesNot) {
  begin(kMouse, 110, 110, kHover);
  at(100.35);
  ASSERT_TRUE(showing());
  manager->setNeedsLayout();
  manager->layoutIfNeeded();
  EXPECT_TRUE(showing()) << "a layout at the same size";
  manager->setSize(399, 300);
  manager->layoutIfNeeded();
  EXPECT_FALSE(showing()) << "a resized layer";
}

TEST_F(Tooltips, BlockedAndControllessRecords) {
  // Under a touch-blocking overlay nothing shows.
  auto* blocker = new FixedTooltip(true);
  blocker->setRect(200, 0, 100, 100);
  root->insertChildBefore(blocker, manager);
  blocker->decref();
  begin(kMouse, 250, 50, kHover);
  at(100.35);
  EXPECT_FALSE(showing());
  end(kMouse, 250, 50, kHover);

  // A record without a control or rectangles points at a 10 × 10 box around the pointer.
  blocker->blocked = false;
  begin(kMouse, 250, 50, kHover);
  at(100.7);
  ASSERT_TRUE(showing());
  const Rectf t = manager->currentTooltip()->targetRect;
  EXPECT_FLOAT_EQ(t.x, 245);
  EXPECT_FLOAT_EQ(t.y, 45);
  EXPECT_FLOAT_EQ(t.width, 10);
  EXPECT_FLOAT_EQ(t.height, 10);
  move(kMouse, 255, 55, kHover);
  EXPECT_TRUE(showing());
  move(kMouse, 255.5f, 55, kHover);
  EXPECT_FALSE(showing());
}

TEST_F(Tooltips, TheBubbleItselfSuppliesNoTooltip) {
  begin(kMouse, 110, 110, kHover);
  at(100.35);
  ASSERT_TRUE(showing());
  // Over the bubble the search goes on below it: to the root, which has none.
  const Rectf r = bubble()->getRect();
  GUIPointerEvent e = guitest::pointer(99, r.x + r.width / 2, r.y + r.height / 2, kHover);
  root->pointerBegin(1, &e);
  EXPECT_EQ(manager->findTooltipAt(root->findTouch(99)), nullptr);
  root->pointerEnded(1, &e);
}

}  // namespace
