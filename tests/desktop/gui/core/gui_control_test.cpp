// tests/desktop/gui/core/gui_control_test.cpp - the control tree: layout, geometry, invalidation, hits, tooltips and the on-screen test.
#include "desktop/gui/core/gui_control.h"

#include "desktop/gui/core/gui_color_lerp.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_tooltip_info.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <cmath>
#include <memory>

namespace {

using guitest::GUIFixture;
using guitest::Recorder;

using ControlTree = GUIFixture;

// These tests build small trees under the fixture's root and check how a control's rectangle,
// flags and cached screen transform react to changes. Two flags steer most of it: needsLayout,
// which layoutIfNeeded clears from the ancestors down, and dirty, which travels up to the root and
// which drawing clears. Rectangles are relative to the parent, and hits, tooltips and the
// on-screen test work on the positions that result from the chain of parents. Controls are
// reference-counted, and a parent holds one reference to each child. The tests at the end cover
// colour blending, easing curves, margins and the shared timing values.
TEST_F(ControlTree, NewControlStartsAsDocumented) {
  GUIControl c;
  EXPECT_EQ(c.getRefCount(), 1);
  EXPECT_TRUE(c.transform.identity);
  EXPECT_EQ(c.getWidth(), 0);
  EXPECT_EQ(c.color, 0u);
  EXPECT_EQ(c.color2, 0xffffffffu);
  EXPECT_EQ(c.alpha, 1.0f);
  EXPECT_TRUE(c.visible);
  EXPECT_TRUE(c.focusable);
  EXPECT_FALSE(c.anchored);
  EXPECT_FALSE(c.laysOutChildren);
  EXPECT_EQ(c.drawIndex, -1);
  EXPECT_EQ(c.hoverMode, 0);
  EXPECT_EQ(c.getPreferredSize().x, 1.0f);
  EXPECT_EQ(c.getPreferredSize().y, 1.0f);
}

TEST_F(ControlTree, DefaultAnchorsFillTheParentOnceBothFlagsAreSet) {
  Recorder* parent = add(root, "parent", 10, 10, 120, 60);
  Recorder* child = add(parent, "child", 3, 4, 5, 6);
  // Anchoring needs consent from both sides: laysOutChildren on the parent and anchored on the
  // child. Each flag is set in turn to show that one alone moves nothing.
  parent->layoutChildren();
  EXPECT_EQ(child->getRect().width, 5) << "laysOutChildren starts clear";
  parent->laysOutChildren = true;
  parent->layoutChildren();
  EXPECT_EQ(child->getRect().x, 3) << "anchored starts clear";
  child->anchored = true;
  parent->layoutChildren();
  Rectf r = child->getRect();
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 120);
  EXPECT_EQ(r.height, 60);
}

TEST_F(ControlTree, AnchorsTruncateFactorsTimesSizePlusOffsets) {
  struct Case {
    // Each edge value is factor × parent size + offset, in the order x, y, width, height, with x
    // and width taken from the parent's width.
    float fx, fy, fw, fh, ox, oy, ow, oh;
    Rectf expected;
  };
  // Parent 101 × 51.
  const Case cases[] = {
      {0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0, {50, 25, 50, 25}},
      {0, 0, 1, 1, 2.9f, 3.9f, -4.5f, -5.5f, {2, 3, 96, 45}},
      {1, 1, 0, 0, -10, -10.7f, 10, 10, {91, 40, 10, 10}},
      {0, 0, 0, 0, -1.5f, -0.5f, 0, 0, {-1, 0, 0, 0}},  // toward zero, not down
      {0.25f, 0, 0.25f, 1, 0, 0, 0, 0, {25, 0, 25, 51}},
  };
  // The odd size makes the fractions visible: half of 101 is 50.5 and gives 50, and 51 − 10.7 =
  // 40.3 gives 40.
  Recorder* parent = add(root, "parent", 0, 0, 101, 51);
  parent->laysOutChildren = true;
  for (const Case& c : cases) {
    Recorder* child = add(parent, "child", 0, 0, 0, 0);
    child->anchored = true;
    const float f[4] = {c.fx, c.fy, c.fw, c.fh}, o[4] = {c.ox, c.oy, c.ow, c.oh};
    for (int i = 0; i < 4; i++) {
      child->anchorFactor[i] = f[i];
      child->anchorOffset[i] = o[i];
    }
    parent->layoutChildren();
    Rectf r = child->getRect();
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
    // Each case gets a fresh child, so the parent never lays out those of earlier cases.
    parent->removeChild(child);
  }
}

TEST_F(ControlTree, SameSizeRequestsNoLayoutAndPositionRequestsNoRedraw) {
  Recorder* c = add(root, "c", 10, 10, 40, 20);
  // Layout and a draw clear the flags first, so that what is set later comes from the call under
  // test.
  c->layoutIfNeeded();
  root->draw();
  ASSERT_FALSE(c->needsLayout);
  ASSERT_FALSE(c->dirty);
  ASSERT_FALSE(root->dirty);
  // 1e-21 is far below the precision of a float near 40, so the sum is exactly 40 and counts as no
  // change.
  c->setSize(40 + 1e-21f, 20);
  EXPECT_FALSE(c->needsLayout);
  c->setRect(10, 10, 40, 20);
  EXPECT_FALSE(c->needsLayout);
  // Moving a control only makes its cached screen transform stale; a caller that wants the move
  // shown has to ask for the redraw itself.
  c->setPosition(30, 5);
  EXPECT_FALSE(c->dirty);
  EXPECT_FALSE(root->dirty);
  EXPECT_EQ(c->getScreenRect().x, 30) << "the cached screen transform follows";
  c->setSize(41, 20);
  EXPECT_TRUE(c->needsLayout);
  EXPECT_TRUE(c->dirty);
  EXPECT_TRUE(root->dirty) << "dirtiness travels to the root";
}

TEST_F(ControlTree, LayoutRunsAncestorsFirst) {
  Recorder* outer = add(root, "outer", 0, 0, 100, 100);
  Recorder* inner = add(outer, "inner", 0, 0, 10, 10);
  outer->laysOutChildren = true;
  inner->anchored = true;
  inner->anchorFactor[2] = 0.5f;
  outer->setSize(80, 40);
  inner->setNeedsLayout();
  // Called on the inner control, this lays out the outer one first: its width of 80 times the
  // factor 0.5 gives the 40 checked below. The other order would size the child from a parent that
  // is not yet settled.
  inner->layoutIfNeeded();
  EXPECT_EQ(inner->getRect().width, 40);
  EXPECT_FALSE(outer->needsLayout);
  EXPECT_FALSE(inner->needsLayout);
  inner->setNeedsLayout();
  outer->setNeedsLayout();
  // This variant does not climb: while the parent still needs layout it refuses and leaves the
  // child's own flag set for a later pass.
  EXPECT_FALSE(inner->layoutIfParentDone());
  EXPECT_TRUE(inner->needsLayout);
}

TEST_F(ControlTree, InsertionsAndRemovalsKeepOrderAndReferences) {
  Recorder* a = add(root, "a", 0, 0, 1, 1);
  Recorder* c = add(root, "c", 0, 0, 1, 1);
  auto* b = new Recorder(journal, "b");
  root->insertChildBefore(b, c);
  // The parent has its own reference by now, so the creator's is given up; b stays valid through
  // the tree.
  b->decref();
  auto* d = new Recorder(journal, "d");
  root->insertChildAfter(d, nullptr);  // not a child: appended
  d->decref();
  ASSERT_EQ(root->getChildren().size(), 4u);
  EXPECT_EQ(root->indexOfChild(a), 0);
  EXPECT_EQ(root->indexOfChild(b), 1);
  EXPECT_EQ(root->indexOfChild(c), 2);
  EXPECT_EQ(root->indexOfChild(d), 3);
  EXPECT_EQ(a->getRoot(), root);
  EXPECT_TRUE(a->hasAncestor(root));
  // A control is not its own ancestor; hasAncestorOrSelf is the variant that includes it.
  EXPECT_FALSE(a->hasAncestor(a));
  EXPECT_TRUE(a->hasAncestorOrSelf(a));

  // Moving a child to another parent keeps it alive and takes it out of the old list.
  c->addChild(a);
  EXPECT_EQ(root->indexOfChild(a), -1);
  EXPECT_EQ(a->getParent(), c);
  // The new parent's reference replaces the old one. Had the old parent let go before the new one
  // took hold, the control would have been destroyed on the way.
  EXPECT_EQ(a->getRefCount(), 1);

  bool destroyed = false;
  b->onDestroy = [&] { destroyed = true; };
  root->removeChild(b);
  EXPECT_TRUE(destroyed) << "the parent's reference was the last";
  root->removeChild(root);  // not a child: nothing
  // c and d are left: a now sits under c, and b is gone.
  EXPECT_EQ(root->getChildren().size(), 2u);
}

TEST_F(ControlTree, ScreenTransformsFollowParentsAndConversions) {
  Recorder* a = add(root, "a", 10, 20, 100, 50);
  Recorder* b = add(a, "b", 5, 5, 10, 10);
  // The offsets add up along the parents: 10 + 5 + 1 = 16 and 20 + 5 + 1 = 26.
  EXPECT_EQ(b->localToScreen({1, 1}).x, 16);
  EXPECT_EQ(b->localToScreen({1, 1}).y, 26);
  a->setPosition(0, 0);
  EXPECT_EQ(b->getScreenRect().x, 5) << "moving a parent invalidates the child's cache";
  // Converts from the second argument's space into the receiver's: (1, 2) in b, which sits at (5,
  // 5), is (6, 7) in a. A null source, as below, means screen coordinates.
  Vec2f inA = a->convertPoint({1, 2}, b);
  EXPECT_EQ(inA.x, 6);
  EXPECT_EQ(inA.y, 7);
  Vec2f fromScreen = b->convertPoint({7, 9}, nullptr);
  EXPECT_EQ(fromScreen.x, 2);
  EXPECT_EQ(fromScreen.y, 4);
  Vec2f viaTransform = b->transformTo(a).apply({1, 2});
  EXPECT_EQ(viaTransform.x, 6);
  EXPECT_EQ(viaTransform.y, 7);
  Rectf inB = b->convertRect({10, 10, 4, 4}, a);
  EXPECT_EQ(inB.x, 5);
  EXPECT_EQ(inB.width, 4);
  // The parent's area seen from the child: a's corner lies 5 to the left of b's own, and the size
  // stays a's.
  Rectf bounds = b->getParentBounds();
  EXPECT_EQ(bounds.x, -5);
  EXPECT_EQ(bounds.width, 100);
  Transform2D rotated = Transform2D::rotation(float(M_PI / 2));
  rotated.setTranslationPart({50, 0});
  a->setGeometry(rotated);
  // A quarter turn takes (x, y) to (−y, x), so (5, 5) becomes (−5, 5), and the shift by 50 gives
  // (45, 5).
  Vec2f p = b->localToScreen({0, 0});  // b at (5, 5) in a, a turned a quarter
  EXPECT_NEAR(p.x, 45, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);
}

TEST_F(ControlTree, SetRectDropsRotationAndScale) {
  Recorder* c = add(root, "c", 0, 0, 10, 10);
  Transform2D t = Transform2D::rotation(0.5f);
  t.setTranslationPart({10, 20});
  c->setGeometry(t);
  c->setRect(10, 20, 10, 10);  // same place and size, but not a pure translation
  // Comparing position and size alone would find nothing to do and leave the rotation in place, so
  // setRect must also look at the kind of transform.
  EXPECT_TRUE(c->transform.translationOnly);
  EXPECT_EQ(c->getScreenRect().x, 10);
  EXPECT_EQ(c->getScreenRect().width, 10);
}

TEST_F(ControlTree, HitsIncludeLeftAndTopEdgesOnly) {
  Recorder* c = add(root, "c", 10, 20, 30, 40);
  struct Case {
    float x, y;
    bool hit;
  };
  // The hit area is half open, x from 10 up to but not including 40 and y from 20 up to 60, so two
  // controls that share an edge never both take a point on it.
  const Case cases[] = {{10, 20, true},  {39.99f, 59.99f, true}, {40, 30, false}, {20, 60, false},
                        {9.99f, 30, false}, {20, 19.99f, false},   {25, 40, true}};
  for (const Case& k : cases) EXPECT_EQ(c->hitTest({k.x, k.y}), k.hit) << k.x << "," << k.y;
  // The second argument receives the point in the control's own coordinates: (15 − 10, 22 − 20).
  Vec2f local;
  ASSERT_TRUE(c->hitTest({15, 22}, &local));
  EXPECT_EQ(local.x, 5);
  EXPECT_EQ(local.y, 2);
  c->setVisible(false);
  EXPECT_FALSE(c->hitTest({15, 22}));
}

TEST_F(ControlTree, PassThroughHitsOnlyWhereAChildHits) {
  Recorder* layer = add(root, "layer", 0, 0, 200, 100);
  // Lets touches through to whatever lies behind, except where one of the layer's own children is
  // hit.
  layer->passThrough = true;
  EXPECT_FALSE(layer->hitTest({5, 5})) << "without children never hit";
  add(layer, "button", 50, 50, 10, 10);
  EXPECT_FALSE(layer->hitTest({5, 5}));
  EXPECT_TRUE(layer->hitTest({55, 55}));
}

TEST_F(ControlTree, TooltipComesFromTheTopmostHitChild) {
  Recorder* panel = add(root, "panel", 0, 0, 100, 100);
  panel->tooltip = "panel tip";
  Recorder* under = add(panel, "under", 10, 10, 50, 50);
  under->tooltip = "under tip";
  // Added last, so it lies on top where the two overlap, from 30 to 60; the touch at (40, 40) is
  // in both.
  Recorder* over = add(panel, "over", 30, 30, 50, 50);
  GUITouch touch(guitest::pointer(1, 40, 40));
  // The caller owns the returned info, hence the unique_ptr; null means that no hit control has a
  // tooltip.
  std::unique_ptr<GUITooltipInfo> info(root->findTooltip(&touch));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->text, "under tip") << "the top child has no tip and answers nothing";
  over->tooltip = "over tip";
  info.reset(root->findTooltip(&touch));
  EXPECT_EQ(info->text, "over tip");
  EXPECT_EQ(info->control, over);
  EXPECT_EQ(info->bubble, nullptr);
  // (90, 5) is inside the panel but outside both children, so the search falls back to the panel's
  // own text; at x 150 the panel is missed too.
  touch.event.x = 90;
  touch.event.y = 5;
  info.reset(root->findTooltip(&touch));
  EXPECT_EQ(info->text, "panel tip");
  touch.event.x = 150;
  info.reset(root->findTooltip(&touch));
  EXPECT_EQ(info.get(), nullptr);
}

TEST_F(ControlTree, OnScreenTestHonoursHiddenAndClippingAncestors) {
  Recorder* clip = add(root, "clip", 10, 10, 50, 50);
  Recorder* inside = add(clip, "inside", 0, 0, 10, 10);
  // At 50 inside a parent that starts at 10, its left edge is at screen x 60, exactly where the
  // clip area ends. Sharing an edge without any area does not count as visible, so it drops out
  // once clipping is on.
  Recorder* outside = add(clip, "outside", 50, 0, 10, 10);  // touches the right edge only
  Recorder* offRoot = add(root, "off", 200, 0, 10, 10);
  EXPECT_TRUE(inside->isOnScreen());
  EXPECT_TRUE(outside->isOnScreen());
  clip->clipsChildren = true;
  EXPECT_TRUE(inside->isOnScreen());
  EXPECT_FALSE(outside->isOnScreen());
  EXPECT_FALSE(offRoot->isOnScreen()) << "only touching the root's right edge";
  clip->setVisible(false);
  EXPECT_FALSE(inside->isOnScreen());
  // With no parent there is nothing to clip against, so a detached control counts as on screen;
  // its own visible flag still decides isVisibleOnScreen.
  GUIControl detached;
  EXPECT_TRUE(detached.isOnScreen());
  detached.visible = false;
  EXPECT_FALSE(detached.isVisibleOnScreen());
}

TEST(GUIHelpers, ColorLerpAndEasings) {
  struct Case {
    uint32_t a, b;
    float t;
    uint32_t expected;
  };
  // Each channel is blended by itself and cut down, not rounded: half of 0xff is 127.5 and gives
  // 0x7f, and 0xff at t 0.999 leaves 0.255 and gives 0.
  const Case cases[] = {
      {0xff000000, 0xffffffff, 0, 0xff000000},  {0xff000000, 0xffffffff, 1, 0xffffffff},
      {0x00000000, 0xff804020, 0.5f, 0x7f402010}, {0x10203040, 0x10203040, 0.3f, 0x10203040},
      {0x000000ff, 0x00000000, 0.999f, 0x00000000},
  };
  for (const Case& c : cases) EXPECT_EQ(guiColorLerp(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b;
  EXPECT_FLOAT_EQ(guiEaseSmooth(0.5f), 0.5f);
  // This is 3t² − 2t³ at t 0.25: 0.1875 − 0.03125.
  EXPECT_FLOAT_EQ(guiEaseSmooth(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(guiEaseOut(1), 1);
  EXPECT_FLOAT_EQ(guiEaseOut(0.5f), 0.6875f);
  EXPECT_NEAR(guiEaseOvershoot(1), 1, 1e-6);
  EXPECT_GT(guiEaseOvershoot(0.5f), 1) << "overshoots before settling";
  EXPECT_EQ(guiEaseOvershoot(0), 0);
}

// Takes margins through a second base class, so forwardMargins, handed just a control pointer, has
// to find out whether the control accepts them.
class Padded : public GUIControl, public GUIMarginHandling {
 public:
  void setMargins(const GUIMargins& m) override { margins = m; }
  GUIMargins margins;
};

TEST_F(ControlTree, MarginsReachOnlyControlsThatTakeThem) {
  Padded padded;
  GUIControl plain;
  forwardMargins(&padded, {1, 2, 3, 4});
  forwardMargins(&plain, {1, 2, 3, 4});  // nothing to do
  // The four values run left, top, right, bottom, so top is the second and bottom the fourth.
  EXPECT_EQ(padded.margins.top, 2);
  EXPECT_EQ(padded.margins.bottom, 4);
}

TEST_F(ControlTree, BlinkPhaseAndSharedSettings) {
  const struct {
    double time;
    // The phase is on for the first half of each second and off for the second half: 100.49 is on,
    // 100.5 already off, and 101.2 on again.
    bool on;
  } cases[] = {{100.0, true}, {100.49, true}, {100.5, false}, {100.99, false}, {101.2, true}};
  for (const auto& c : cases) {
    setTime(c.time);
    EXPECT_EQ(guiBlinkPhase(), c.on) << c.time;
  }
  EXPECT_EQ(guiDragThreshold, 10);
  EXPECT_EQ(guiFadeTime, 0.5f);
  EXPECT_EQ(guiHoldTime, 1.0f);
}

}  // namespace
