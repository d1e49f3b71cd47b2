// tests/desktop/gui/popup/gui_popup_manager_test.cpp - popup geometry, the show queue, stacking with cross-fades, closing by taps and the modal touch rules.
#include "desktop/gui/popup/gui_popup_manager.h"

#include "foundation/log/log.h"
#include "tests/desktop/gui/popup/gui_popup_support.h"
#include "tests/test_support.h"
#include <cmath>

namespace {

using guitest::Journal;
using guitest::NotedPopup;
using guitest::PopupFixture;

// Drives the popup manager directly with contents that write each notification and touch to a
// shared journal. A show goes onto the stack at once, or into the queue while a transition runs;
// close always concerns the top of the stack, and busy tells whether something is still moving.
// Reading events() also empties the journal, so a bare call discards what came before the step of
// interest. The manager holds its own references to what it shows, which lets tests give up theirs
// early and watch for the destruction.
class Popups : public PopupFixture {
 protected:
  // A new popup the caller releases.
  NotedPopup* popup(const char* name, Vec2f preferred = {200, 100}) {
    return new NotedPopup(journal, name, preferred);
  }
  // Gives up the caller's reference whether or not the show succeeded. Afterwards the pointer is
  // good only while the manager holds the popup, and a refused popup is already gone.
  bool showAndRelease(NotedPopup* p, float duration = 0.4f) {
    // Without an anchor control the point is relative to the root, so halves mean its centre.
    const bool shown = manager->show(p, nullptr, {0.5f, 0.5f}, duration);
    p->decref();
    return shown;
  }
};

TEST_F(Popups, ThePopupIsCentredNeverBelowThirtyPercentAndCutToTheArea) {
  struct Case {
    Vec2f preferred;
    float width, height;
    const char* note;
  };
  // The smallest side is 0.3 × 540 = 162, and the largest leaves 10 of border and 20 of margin on
  // either side. A side is raised or cut on its own, so the last two cases change both at once.
  const Case cases[] = {
      {{10, 10}, 162, 162, "0.3 × min(1000 − 60, 600 − 60) both ways"},
      {{300, 200}, 300, 200, "fits as it is"},
      {{2000, 100}, 940, 162, "too wide: cut to 1000 − 2 × (10 + 20)"},
      {{100, 900}, 162, 540, "too high: cut to 600 − 60"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(showAndRelease(popup("p", c.preferred)));
    const Rectf content = manager->getCurrent().contentRect;
    EXPECT_EQ(content.width, c.width) << c.note;
    EXPECT_EQ(content.height, c.height) << c.note;
    EXPECT_EQ(content.x, std::trunc((1000 - c.width) / 2)) << c.note;
    EXPECT_EQ(content.y, std::trunc((600 - c.height) / 2)) << c.note;
    const Rectf border = manager->getBorderRect();
    EXPECT_EQ(border.x, content.x - 10) << c.note;
    // For the first case the content starts at 419 and the border at 409, so its width is 1000 −
    // 818 = 182, the content and 10 on each side.
    EXPECT_EQ(border.width, 1000 - 2 * border.x) << c.note;
    settle();
    EXPECT_EQ(manager->getCurrent().control->getRect().width, c.width)
        << "the control fills the border less 10: " << c.note;
    EXPECT_EQ(manager->border.getRect().x, border.x) << c.note;
    // Empties the stack, so that the next size is again shown as a first popup and not cross-faded
    // over this one.
    ASSERT_TRUE(manager->close(0.5f));
    settle();
  }
}

TEST_F(Popups, FirstShowAttachesDimsAndNotifiesThenCloseDetaches) {
  NotedPopup* p = popup("a");
  bool destroyed = false;
  p->onDestroy = [&] { destroyed = true; };
  ASSERT_TRUE(showAndRelease(p));
  EXPECT_EQ(manager->getParent(), root);
  EXPECT_TRUE(manager->busy);
  EXPECT_TRUE(inBorder(p));
  // Only the announcement comes with the call itself; didShow has to wait for the end of the zoom.
  EXPECT_EQ(events(), (Journal{"a.willShow"}));
  settle();
  EXPECT_FALSE(manager->busy);
  EXPECT_EQ(manager->dim.color, GUIPopupManager::DIM_COLOUR);
  EXPECT_TRUE(manager->border.transform.isTranslation()) << "zoomed in to its full size";
  EXPECT_EQ(events(), (Journal{"a.didRelayout", "a.didShow"})) << "the layout that came while zooming is redone first";
  ASSERT_TRUE(manager->close(0.5f));
  EXPECT_EQ(events(), (Journal{"a.willClose"}));
  // A short step shows that the manager stays attached until the shrinking has ended, not just
  // until close returns.
  frame(0.01);
  EXPECT_EQ(manager->getParent(), root) << "still shrinking";
  settle();
  EXPECT_EQ(events(), (Journal{"a.didClose"}));
  EXPECT_EQ(manager->getParent(), nullptr);
  EXPECT_EQ(manager->dim.getParent(), nullptr);
  EXPECT_EQ(manager->border.getParent(), nullptr);
  EXPECT_TRUE(manager->getStack().empty());
  EXPECT_TRUE(destroyed) << "the stack's reference was the last";
}

TEST_F(Popups, AShowDuringTheZoomWaitsAndComesUpWithACrossFadeAfterIt) {
  NotedPopup* a = popup("a");
  NotedPopup* b = popup("b", {400, 300});
  b->incref();  // looked at after the manager let go of it
  ASSERT_TRUE(showAndRelease(a));
  // Well inside the zoom of a, so the next show finds the manager busy.
  frame(0.05);
  ASSERT_TRUE(manager->busy);
  ASSERT_TRUE(showAndRelease(b));
  // The show still reports success, but b only waits: it is neither on the stack nor inside the
  // border.
  EXPECT_EQ(manager->getQueue().size(), 1u);
  EXPECT_EQ(manager->getStack().size(), 1u);
  EXPECT_FALSE(inBorder(b));
  events();
  // A single step longer than the whole zoom.
  frame(1.0);  // a's zoom ends; its completion shows b at once
  EXPECT_EQ(events(), (Journal{"a.didRelayout", "a.didShow", "b.willShow"}));
  EXPECT_TRUE(manager->getQueue().empty());
  EXPECT_EQ(manager->getStack().size(), 2u);
  EXPECT_TRUE(manager->busy);
  EXPECT_EQ(manager->cover.getParent(), &manager->border);
  // Removing a at the start of the fade would leave a gap before b can be seen.
  EXPECT_TRUE(inBorder(a)) << "a stays until the cover is opaque";
  settle();
  EXPECT_EQ(events(), (Journal{"b.didShow"}));
  EXPECT_FALSE(inBorder(a));
  EXPECT_TRUE(inBorder(b));
  EXPECT_EQ(manager->cover.getParent(), nullptr);
  EXPECT_EQ(manager->getCurrent().contentRect.width, 400);
  // Closing b brings a back the same way.
  ASSERT_TRUE(manager->close(0.5f));
  settle();
  EXPECT_EQ(events(), (Journal{"b.willClose", "b.didClose"}));
  EXPECT_TRUE(inBorder(a));
  EXPECT_FALSE(inBorder(b));
  EXPECT_EQ(manager->getStack().size(), 1u);
  EXPECT_EQ(manager->getCurrent().control, a);
  // The border is back at the width of a, 200 + 2 × 10.
  EXPECT_EQ(manager->getBorderRect().width, 220);
  EXPECT_EQ(b->getRefCount(), 1) << "only the test's reference is left";
  b->decref();
}

TEST_F(Popups, CloseIsRefusedDuringATransitionAndWithNothingShown) {
  EXPECT_FALSE(manager->close(0.5f)) << "nothing shown";
  ASSERT_TRUE(showAndRelease(popup("a")));
  // Takes a.willShow out of the journal, so that the empty journal below proves that the refused
  // close announced nothing.
  events();
  EXPECT_FALSE(manager->close(0.5f)) << "zooming in";
  EXPECT_EQ(manager->getStack().size(), 1u);
  EXPECT_TRUE(events().empty());
  settle();
  ASSERT_TRUE(manager->close(0.5f));
  EXPECT_FALSE(manager->close(0.5f)) << "zooming out";
  settle();
  EXPECT_FALSE(manager->close(0.5f));
}

TEST_F(Popups, TappingTheBackgroundOrTheCloseButtonClosesTheTopPopupWithSound9) {
  struct Case {
    bool closeButton;
    const char* note;
  };
  for (const Case& c : {Case{false, "the dimmed background"}, Case{true, "the close button"}}) {
    ASSERT_TRUE(showAndRelease(popup("a")));
    settle();
    events();
    guitest::heardSounds().clear();
    if (c.closeButton) tapCentreOf(&manager->closeButton);
    else tap(5, 5);
    frame(0.01);
    EXPECT_EQ(guitest::heardSounds(), (std::vector<int>{9})) << c.note;
    EXPECT_TRUE(manager->busy) << c.note;
    settle();
    EXPECT_EQ(events(), (Journal{"a.willClose", "a.didClose"})) << c.note;
    EXPECT_TRUE(manager->getStack().empty()) << c.note;
  }
}

TEST_F(Popups, TouchesInsideReachTheContentOnlyWhileNothingMoves) {
  guitest::Recorder* below = add(root, "below", 0, 0, 1000, 600);
  // A capturing control under the whole popup would take any touch that the manager let through,
  // and the journal would show it.
  below->captures = true;
  NotedPopup* p = popup("a");
  p->captures = true;
  ASSERT_TRUE(showAndRelease(p));
  // Starts the zoom without finishing it.
  frame(0.01);
  events();
  tap(500, 300);
  EXPECT_TRUE(events().empty()) << "zooming: the manager swallows the touch";
  settle();
  events();
  tap(500, 300);
  EXPECT_EQ(events(), (Journal{"a.began", "a.ended"}));
  // Now the content hears the touch begin but does not keep it, so no end follows; the manager
  // still holds the touch back from the screen below.
  p->captures = false;
  tap(500, 300);
  EXPECT_EQ(events(), (Journal{"a.began"})) << "content left it: still nothing below the popup";
  EXPECT_FALSE(manager->busy) << "a tap inside does not close";
}

TEST_F(Popups, TheFocusLeavesTheScreenForThePopupAndLeavesTheClosedPopup) {
  guitest::Recorder* below = add(root, "below", 10, 10, 50, 50);
  below->focusCapable = true;
  root->setFocus(below);
  ASSERT_EQ(root->getFocused(), below);
  NotedPopup* p = popup("a");
  guitest::Recorder* inside = add(p, "inside", 0, 0, 20, 20);
  inside->focusCapable = true;
  ASSERT_TRUE(showAndRelease(p));
  // Cleared with the call itself, so a control under the dimming cannot keep the focus during the
  // zoom.
  EXPECT_EQ(root->getFocused(), nullptr);
  settle();
  ASSERT_NE(root->getFocused(), nullptr);
  EXPECT_TRUE(root->getFocused()->hasAncestor(&manager->border)) << "a control of the popup";
  // Puts the focus on a known control of the popup, so that the next check does not depend on
  // which one was chosen.
  root->setFocus(inside);
  ASSERT_TRUE(manager->close(0.5f));
  // Cleared as closing begins, before the control leaves the screen.
  EXPECT_EQ(root->getFocused(), nullptr);
  settle();
}

TEST_F(Popups, DurationsFollowTheDistanceTravelled) {
  // From the root's centre the content's corners lie 2 × 100√2 from the point.
  ASSERT_TRUE(showAndRelease(popup("a", {200, 200}), 1.0f));
  const float diagonal = std::hypot(1000.0f, 600.0f);
  const float travel = 2 * std::hypot(100.0f, 100.0f) / diagonal;
  // The travel is 282.8 / 1166.2 = 0.2425 of the diagonal, so the duration is 0.5 × 4^0.2425,
  // about 0.70. No travel would give half the base and a whole diagonal twice the base.
  EXPECT_NEAR(manager->getCurrent().duration, 0.5f * std::pow(4.0f, travel), 1e-4);
  settle();
  // From the far corner a larger travel, capped at twice the base.
  GUIControl* corner = add(root, "corner", 999, 599, 1, 1);
  ASSERT_TRUE(manager->show(popup("b", {200, 200}), corner, {1, 1}, 1.0f));
  // The popup was created inside the call, so the test drops its reference through the manager;
  // nothing was moving, so b is already the current one.
  manager->getCurrent().control->decref();
  EXPECT_GE(manager->getCurrent().duration, 1.0f) << "replacing never takes less than the base duration";
  settle();
  ASSERT_TRUE(manager->close(1.0f));
  // Just short of the base duration of 1, so a shorter transition would have ended by now.
  frame(0.9);
  EXPECT_TRUE(manager->busy) << "uncovering a takes the base duration at least";
  settle();
  EXPECT_EQ(manager->getCurrent().control->getRect().width, 200);
}

TEST_F(Popups, AResizeRelaysOutAndTheLastCloseShrinksIntoTheScaledAnchor) {
  GUIControl* anchor = add(root, "anchor", 100, 100, 100, 100);
  NotedPopup* p = popup("a", {200, 100});
  ASSERT_TRUE(manager->show(p, anchor, {0.5f, 0.5f}, 0.4f));
  p->decref();
  settle();
  events();
  root->setSize(500, 300);
  // The new size takes effect in the next frame, where the content hears of it.
  frame(0.01);
  EXPECT_EQ(events(), (Journal{"a.didRelayout"}));
  // (500 − 200) / 2 = 150, less 10 for the border, gives 140.
  EXPECT_EQ(manager->getBorderRect().x, std::trunc((500 - 200) / 2.0f) - 10);
  EXPECT_EQ(manager->border.getRect().x, manager->getBorderRect().x);
  ASSERT_TRUE(manager->close(0.5f));
  settle();
  const Transform2D& t = manager->border.transform;
  // Elements 6 and 7 hold the translation and element 0 the horizontal scale. Vertically the point
  // scales too: 150 of 600 becomes 75 of 300. The last transform can still be read after the
  // border was detached.
  EXPECT_NEAR(t.m[6], 75, 1e-3) << "anchor point 150 of 1000 is 75 of 500";
  EXPECT_NEAR(t.m[7], 75, 1e-3);
  EXPECT_NEAR(t.m[0], 0.1f, 1e-6) << "one tenth of its size";
}

TEST_F(Popups, DestroyingTheManagerReleasesTheStackedAndQueuedControls) {
  int destroyed = 0;
  for (const char* name : {"a", "b"}) {
    NotedPopup* p = popup(name);
    p->onDestroy = [&] { destroyed++; };
    ASSERT_TRUE(showAndRelease(p));
  }
  // The second show came during the zoom of the first, so one popup is on the stack and one in the
  // queue, and both kinds of reference are tested.
  EXPECT_EQ(manager->getQueue().size(), 1u);
  manager->removeFromParent();  // the root's reference
  // The fixture's reference, the last one once the root has let go.
  manager->decref();
  // Cleared, together with the hook below, so that nothing uses or releases the destroyed manager
  // again.
  manager = nullptr;
  guitest::fixtureManager() = nullptr;
  EXPECT_EQ(destroyed, 2);
  EXPECT_TRUE(root->getChildren().empty());
}

TEST_F(Popups, ShowWithoutARootOrControlIsRefused) {
  LogCapture log;
  manager->root = nullptr;
  NotedPopup* p = popup("a");
  EXPECT_FALSE(manager->show(p, nullptr, {0.5f, 0.5f}, 0.4f));
  // A refusal leaves the caller's reference alone, so the test has to release it.
  p->decref();
  manager->root = root;
  EXPECT_FALSE(manager->show(nullptr, nullptr, {0.5f, 0.5f}, 0.4f));
  // One entry for each refusal: first the missing root, then the missing control.
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_TRUE(log.has("GUIPopupManager", "show", LOG_ERROR));
}

}  // namespace
