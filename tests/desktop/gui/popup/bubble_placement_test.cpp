// tests/desktop/gui/popup/bubble_placement_test.cpp - choosing a bubble's side and placing it: sizes, whole pixels, beak and close button.
#include "desktop/gui/popup/bubble_placement.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/popup/popup_bubble.h"
#include "tests/desktop/gui/popup/bubble_test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

using guitest::FixedContent;
using guitest::kBubbleMargin;

constexpr float M = 5;

void expectRect(const Rectf& r, float x, float y, float w, float h, const char* what) {
  EXPECT_FLOAT_EQ(r.x, x) << what;
  EXPECT_FLOAT_EQ(r.y, y) << what;
  EXPECT_FLOAT_EQ(r.width, w) << what;
  EXPECT_FLOAT_EQ(r.height, h) << what;
}

TEST(BubbleSide, LargestAreaWinsEarlierSidesOnTies) {
  const Rectf area{0, 0, 400, 300};
  const Vec2f wanted{60, 40};
  struct Case {
    Rectf target;
    Rectf expect;
    const char* what;
  };
  const Case cases[] = {
      // Room below only: the top edge on the target's bottom, centred, and the
      // equally large side boxes to the left and right do not replace it.
      {{180, 10, 40, 20}, {170, 30, 60, 40}, "small target near the top opens below"},
      // Equal room above and below: above comes first.
      {{180, 130, 40, 40}, {170, 90, 60, 40}, "equal room above and below"},
      // A tall target near the left edge: most room is to the right.
      {{10, 5, 20, 290}, {30, 130, 60, 40}, "most room to the right"},
      // Centring is held one margin inside the area.
      {{0, 10, 20, 20}, {5, 30, 60, 40}, "kept a margin inside the left edge"},
      {{390, 250, 10, 10}, {335, 210, 60, 40}, "kept a margin inside the right edge"},
  };
  for (const Case& c : cases) {
    const BubbleSide side = guiChooseBubbleSide(c.target, area, wanted, M);
    ASSERT_TRUE(side.placed) << c.what;
    expectRect(side.rect, c.expect.x, c.expect.y, c.expect.width, c.expect.height, c.what);
    EXPECT_FALSE(guiRectsIntersect(side.rect, c.target)) << c.what << ": overlaps its target";
  }
}

TEST(BubbleSide, SidesWithoutSpaceAreNeverChosen) {
  const Rectf area{0, 0, 100, 100};
  // Exactly zero space on every side: the target fills the area but a margin.
  BubbleSide none = guiChooseBubbleSide({5, 5, 90, 90}, area, {40, 40}, M);
  EXPECT_FALSE(none.placed);
  // Zero space above and below, zero cross extent left and right (area 10 high).
  none = guiChooseBubbleSide({40, 5, 20, 0}, {0, 0, 100, 10}, {40, 40}, M);
  EXPECT_FALSE(none.placed);
  // Only the right has space: chosen although it is narrower than wanted.
  const BubbleSide right = guiChooseBubbleSide({5, 5, 60, 90}, area, {40, 40}, M);
  ASSERT_TRUE(right.placed);
  expectRect(right.rect, 65, 30, 30, 40, "the only side with room");
}

TEST(BubbleSide, AttachmentIsTheInnerPointNearestTheTargetCentre) {
  const BubbleSide below = guiChooseBubbleSide({180, 10, 40, 20}, {0, 0, 400, 300}, {60, 40}, M);
  EXPECT_FLOAT_EQ(below.attach.x, 200);
  EXPECT_FLOAT_EQ(below.attach.y, 35);  // the bubble's top plus a margin
  const BubbleSide right = guiChooseBubbleSide({10, 5, 20, 290}, {0, 0, 400, 300}, {60, 40}, M);
  EXPECT_FLOAT_EQ(right.attach.x, 35);
  EXPECT_FLOAT_EQ(right.attach.y, 150);
}

class BubblePlacing : public guitest::BubbleFixture {
 protected:
  // A bubble holding a fixed content, shown in the root.
  PopupBubble* bubbleWith(float w, float h) {
    auto* content = new FixedContent(w, h);
    auto* bubble = new PopupBubble(content);
    content->decref();
    root->addChild(bubble);
    bubble->decref();
    return bubble;
  }
};

TEST_F(BubblePlacing, PlacesOnWholePixelsInTheParentsCoordinates) {
  resizeRoot(400, 320);
  // The container sits 0.6 pixels right of the bubble's parent, so the chosen
  // x of 10 becomes 10.6 there; the area makes the bubble 100.7 wide.
  GUIControl* container = add(root, "container", 0.6f, 0, 300, 300);
  PopupBubble* bubble = bubbleWith(200, 100);
  const Rectf area{5, 0, 110.7f, 300};
  placeBubble(bubble, {50, 20, 10, 10}, container, &area);
  expectRect(bubble->getRect(), 10, 30, 101, 110, "whole pixels");
  expectRect(bubble->content->getRect(), M, M, 100.7f - 2 * M, 100, "content inside the margin");
  expectRect(bubble->background.getRect(), 0, 0, 100.7f, 110, "background unrounded");
  expectRect(bubble->mask.getRect(), 0, 0, 100.7f, 110, "mask unrounded");
  EXPECT_FLOAT_EQ(bubble->margin, kBubbleMargin);
  EXPECT_FLOAT_EQ(bubble->beakOffset, 2.8f * M);
  EXPECT_FLOAT_EQ(bubble->background.sliceSize, M);
  EXPECT_FLOAT_EQ(bubble->beak.getWidth(), 2.5f * M);
  EXPECT_FLOAT_EQ(bubble->beak.getHeight(), 2 * M);
}

TEST_F(BubblePlacing, WideContentIsNarrowedOnlyWhenTwiceItsHeightFits) {
  resizeRoot(400, 300);
  // half = trunc(200 - 10) = 190; W = 300 > 190.
  struct Case {
    float height;
    float expectW, expectH;
    const char* what;
  };
  const Case cases[] = {
      {50, 190, std::trunc(50 * 300 / 190.0f), "2HW/half = 158 < 280: narrowed and measured again"},
      {100, 300, 100, "2HW/half = 316 > 280: kept wide"},
  };
  for (const Case& c : cases) {
    PopupBubble* bubble = bubbleWith(300, c.height);
    placeBubble(bubble, {190, 5, 20, 5}, root, nullptr);
    EXPECT_FLOAT_EQ(bubble->content->getWidth(), c.expectW) << c.what;
    EXPECT_FLOAT_EQ(bubble->content->getHeight(), c.expectH) << c.what;
    bubble->removeFromParent();
  }
}

TEST_F(BubblePlacing, BeakPointsFromTheAttachmentBackAtTheTarget) {
  resizeRoot(400, 300);
  PopupBubble* bubble = bubbleWith(50, 30);
  placeBubble(bubble, {180, 10, 40, 20}, root, nullptr);
  // Below the target: the bubble is (170, 30, 60, 40), P = (200, 35) and
  // both directions point straight down, so the beak's x axis does too.
  const Transform2D& t = bubble->beak.transform;
  const Vec2f tip = t.apply({2.8f * M, M});
  EXPECT_NEAR(tip.x, 200 - 170, 1e-3);
  EXPECT_NEAR(tip.y, 35 - 30, 1e-3);
  const Vec2f axis = t.apply({1, 0});
  const Vec2f origin = t.apply({0, 0});
  EXPECT_NEAR(axis.x - origin.x, 0, 1e-5);
  EXPECT_NEAR(axis.y - origin.y, 1, 1e-5);
}

TEST_F(BubblePlacing, CloseButtonShowsOnlyInTheLastNavigationMode) {
  guiSetScreenScale(400, 300, 160);
  for (int mode = 0; mode <= 4; mode++) {
    resizeRoot(400, 300, mode);
    PopupBubble* bubble = bubbleWith(50, 30);
    placeBubble(bubble, {180, 10, 40, 20}, root, nullptr);
    if (mode < 4) {
      EXPECT_FALSE(bubble->closeButton.visible) << "mode " << mode;
      continue;
    }
    ASSERT_TRUE(bubble->closeButton.visible);
    const float s = std::trunc(guiCmToPixels(0.7f));
    EXPECT_GT(s, 0);
    expectRect(bubble->closeButton.getRect(), 0.5f * M, 0.5f * M, s, s, "mode 4 close button");
  }
  guiResetScreenScale();
}

TEST_F(BubblePlacing, WithoutAnySideTheBubbleStaysWhereItIs) {
  resizeRoot(100, 100);
  PopupBubble* bubble = bubbleWith(50, 30);
  bubble->setRect(7, 8, 9, 10);
  placeBubble(bubble, {5, 5, 90, 90}, root, nullptr);
  expectRect(bubble->getRect(), 7, 8, 9, 10, "unplaced");
  // A container 21 wide: half of it less two margins truncates to 0, and the
  // one-pixel wide content must not be compared against it by a division.
  GUIControl* small = add(root, "small", 0, 0, 21, 21);
  placeBubble(bubble, {0, 0, 1, 1}, small, nullptr);
  expectRect(bubble->getRect(), 5, 1, 11, 15, "below a target in a container of 21 pixels");
}

}  // namespace
