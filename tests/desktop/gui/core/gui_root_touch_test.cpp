// tests/desktop/gui/core/gui_root_touch_test.cpp - pointer events fed to a root: capture, moves, ends, hover and the release rules.
#include "desktop/gui/core/gui_root.h"

#include "tests/desktop/gui/gui_test_support.h"
#include "tests/test_support.h"
#include <algorithm>
#include <memory>

namespace {

using guitest::GUIFixture;
using guitest::Journal;
using guitest::Recorder;

using Touches = GUIFixture;

// Both controls cover (60, 60), but b was added later and lies on top, so it alone hears that
// begin; (10, 10) is outside b and goes to a. Each touch keeps its own holder, so ending touch 1
// leaves touch 2 in the root, which is the final count of 1.
TEST_F(Touches, TheTopmostControlUnderThePointerCapturesFirst) {
  Recorder* a = add(root, "a", 0, 0, 100, 100);
  Recorder* b = add(root, "b", 50, 50, 100, 50);
  a->captures = b->captures = true;
  begin(1, 60, 60);
  begin(2, 10, 10);
  EXPECT_EQ(take(), (Journal{"b.began", "a.began"}));
  EXPECT_TRUE(b->holdsTouch(root->findTouch(1)));
  EXPECT_TRUE(a->holdsTouch(root->findTouch(2)));
  move(1, 70, 70);
  end(1, 70, 70);
  EXPECT_EQ(take(), (Journal{"b.moved", "b.ended"}));
  EXPECT_EQ(root->touchCount(), 1);
}

TEST_F(Touches, TwoFingersOnOneControlAreOfferedSeparately) {
  Recorder* button = add(root, "button", 0, 0, 100, 100);
  int offers = 0;
  // The handler decides about each touch itself through addReceiver. The refused second touch is
  // still kept by the root, only with an empty receiver list.
  button->onBegan = [&](GUITouch* t) {
    if (++offers == 1) t->addReceiver(button);  // takes only the first
  };
  begin(1, 10, 10);
  begin(2, 20, 20);
  EXPECT_EQ(offers, 2);
  EXPECT_EQ(button->touches.size(), 1u);
  EXPECT_TRUE(root->findTouch(2)->receivers.empty());
}

// At (10, 10) no child of the layer is under the pointer, so the layer is skipped without even a
// began call. At (155, 5) the button, which spans x 150 to 160, is hit: the layer is called first,
// then its child, and the button's capture keeps the touch from below.
TEST_F(Touches, PassThroughLayerWithNothingUnderThePointerLetsTheTouchThrough) {
  Recorder* below = add(root, "below", 0, 0, 200, 100);
  below->captures = true;
  Recorder* layer = add(root, "layer", 0, 0, 200, 100);
  layer->passThrough = true;
  layer->offersFurther = true;
  Recorder* button = add(layer, "button", 150, 0, 10, 10);
  button->captures = true;
  begin(1, 10, 10);
  EXPECT_EQ(take(), (Journal{"below.began"}));
  begin(2, 155, 5);
  EXPECT_EQ(take(), (Journal{"layer.began", "button.began"}));
}

// The control underneath would capture, so its silence shows that consumed alone ends the offer.
// The touch then lives on without receivers, and its move and end are delivered to nobody.
TEST_F(Touches, ConsumedTouchStopsTheOfferWithoutACapture) {
  Recorder* below = add(root, "below", 0, 0, 200, 100);
  below->captures = true;
  Recorder* blocker = add(root, "blocker", 0, 0, 200, 100);
  blocker->onBegan = [](GUITouch* t) { t->consumed = true; };
  begin(1, 10, 10);
  EXPECT_EQ(take(), (Journal{"blocker.began"}));
  move(1, 20, 20);
  end(1, 20, 20);
  EXPECT_TRUE(take().empty()) << "nobody holds it";
}

// A help bubble's way: the touch is consumed before the children are
// offered it, so only the topmost child under it gets it, even when that is
// not the topmost child.
TEST_F(Touches, ATouchConsumedBeforeTheOfferStillReachesTheTopmostChildUnderIt) {
  Recorder* panel = add(root, "panel", 0, 0, 200, 100);
  panel->onBegan = [](GUITouch* t) { t->consumed = true; };
  panel->offersFurther = true;
  add(panel, "below", 0, 0, 200, 100)->captures = true;
  add(panel, "button", 0, 0, 50, 50)->captures = true;
  add(panel, "elsewhere", 150, 0, 50, 50)->captures = true;
  begin(1, 10, 10);
  EXPECT_EQ(take(), (Journal{"panel.began", "button.began"}));
  // (100, 80) misses the button, which ends at 50, and "elsewhere", which starts at x 150. The
  // choice is thus the topmost child among those under the pointer, not simply the last one added.
  begin(2, 100, 80);
  EXPECT_EQ(take(), (Journal{"panel.began", "below.began"}));
}

TEST_F(Touches, AnEndAtANewPositionFirstDeliversTheMove) {
  struct Case {
    float endX;
    Journal expected;
  };
  // Every round begins at x 10. Ending at 30 is a change of position, so a move comes before the
  // end; ending at 10 changes nothing and gives the end alone.
  const Case cases[] = {{30, {"c.moved", "c.ended"}}, {10, {"c.ended"}}};
  Recorder* c = add(root, "c", 0, 0, 100, 100);
  c->captures = true;
  for (const Case& k : cases) {
    begin(1, 10, 10);
    // Drops the began entry, so that the journal read below holds only what the end caused.
    take();
    float seenX = -1;
    // Reading event.x inside the handler shows that the touch already carries the end's position
    // when the move is delivered. The handler is set anew in each round because it refers to that
    // round's seenX.
    c->onMoved = [&](GUITouch* t) { seenX = t->event.x; };
    end(1, k.endX, 10);
    EXPECT_EQ(take(), k.expected) << k.endX;
    if (k.expected.size() == 2) {
      EXPECT_EQ(seenX, k.endX);
    }
    EXPECT_TRUE(c->touches.empty());
  }
}

// A release is reported to the control as cancelled, even when it releases itself. After that the
// touch has no receiver, so the later end adds nothing to the journal.
TEST_F(Touches, AReceiverThatReleasesItselfInMovedGetsNoEnd) {
  Recorder* c = add(root, "c", 0, 0, 100, 100);
  c->captures = true;
  c->onMoved = [&](GUITouch* t) { c->releaseTouch(t); };
  begin(1, 10, 10);
  move(1, 20, 20);
  end(1, 20, 20);
  EXPECT_EQ(take(), (Journal{"c.began", "c.moved", "c.cancelled"}));
}

TEST_F(Touches, AReceiverReleasedByAnotherDuringTheLoopGetsNoMoreCalls) {
  Recorder* parent = add(root, "parent", 0, 0, 100, 100);
  // The parent captures first and then offers the touch on, so the child captures second and is
  // placed in front of it. A move therefore calls the child first, which gives it the chance to
  // release the parent before the parent's turn.
  parent->captures = parent->offersFurther = true;
  Recorder* child = add(parent, "child", 0, 0, 50, 50);
  child->captures = true;
  begin(1, 10, 10);
  GUITouch* t = root->findTouch(1);
  ASSERT_EQ(t->receivers, (std::vector<GUIControl*>{child, parent})) << "the latest capture is in front";
  child->onMoved = [&](GUITouch* touch) { parent->releaseTouch(touch); };
  take();
  move(1, 20, 20);
  // The parent hears cancelled in place of moved: a receiver released in mid-loop is passed over
  // although the loop had not reached it yet.
  EXPECT_EQ(take(), (Journal{"child.moved", "parent.cancelled"}));
  EXPECT_EQ(t->receivers, (std::vector<GUIControl*>{child})) << "applied when the loop ended";
  EXPECT_TRUE(t->released.empty());
}

TEST_F(Touches, AReceiverAddedDuringTheLoopIsNotCalledInThatLoop) {
  Recorder* c = add(root, "c", 0, 0, 100, 100);
  c->captures = true;
  // This control lies outside the pointer's path. addReceiver hands it the touch regardless of
  // position.
  Recorder* late = add(root, "late", 100, 0, 100, 100);
  bool added = false;
  c->onMoved = [&](GUITouch* t) {
    // Without the flag the second move would add the same receiver again.
    if (!added) t->addReceiver(late);
    added = true;
  };
  begin(1, 10, 10);
  take();
  move(1, 20, 20);
  EXPECT_EQ(take(), (Journal{"c.moved"}));
  move(1, 30, 20);
  // The added receiver went to the front of the list, so from the next event on it is called
  // before c.
  EXPECT_EQ(take(), (Journal{"late.moved", "c.moved"}));
  end(1, 30, 20);
  EXPECT_EQ(take(), (Journal{"late.ended", "c.ended"}));
}

// Hiding leaves the hold intact: the hidden control still gets the move and the cancel of touch 1.
// Removal takes the hold away, yet touch 2 itself stays in the root without receivers until its
// own end, hence the count of 1 at the end.
TEST_F(Touches, RemovingAHolderCancelsItsTouchHidingDoesNot) {
  Recorder* hidden = add(root, "hidden", 0, 0, 100, 100);
  Recorder* removed = add(root, "removed", 100, 0, 100, 100);
  hidden->captures = removed->captures = true;
  begin(1, 10, 10);
  begin(2, 110, 10);
  take();
  hidden->setVisible(false);
  // Records the moment of destruction, to pin the order: the cancel must reach the control while
  // it still exists.
  removed->onDestroy = [&] { journal.push_back("removed.destroyed"); };
  root->removeChild(removed);
  EXPECT_EQ(take(), (Journal{"removed.cancelled", "removed.destroyed"}));
  EXPECT_TRUE(root->findTouch(2)->receivers.empty());
  move(1, 20, 20);
  cancel(1, 20, 20);
  EXPECT_EQ(take(), (Journal{"hidden.moved", "hidden.cancelled"}));
  EXPECT_EQ(root->touchCount(), 1);
}

TEST_F(Touches, ControlRemovingItselfInItsHandlerStaysAliveUntilItReturns) {
  Recorder* c = add(root, "c", 0, 0, 100, 100);
  c->captures = true;
  Recorder* other = add(root, "other", 0, 0, 100, 100);
  other->captures = true;
  other->offersFurther = false;
  begin(1, 10, 10);  // other is on top
  // Removing itself cancels the touch from within the move handler. The note afterwards still uses
  // the object, so the control may be destroyed only once the handler has returned.
  other->onMoved = [&](GUITouch*) {
    other->removeFromParent();
    other->note("stillHere");
  };
  take();
  move(1, 20, 20);
  EXPECT_EQ(take(), (Journal{"other.moved", "other.cancelled", "other.stillHere"}));
  EXPECT_EQ(root->getChildren().size(), 1u);
  (void)c;
}

// In these tests the fourth argument of begin and move is the pressure: -1 is a pointer that
// hovers, 1 is a pressed one.
class Hover : public GUIFixture {};

TEST_F(Hover, ModeOneGetsHoverAndMovesInsideAndAnEndOnLeaving) {
  Recorder* h = add(root, "h", 0, 0, 100, 100);
  h->setHoverMode(1);
  ASSERT_EQ(h->hoverRoot, root);
  begin(1, 150, 50, -1);
  EXPECT_TRUE(take().empty()) << "outside";
  move(1, 50, 50, -1);
  move(1, 60, 50, -1);
  move(1, 150, 50, -1);
  // Three moves give four entries: entering at x 50 brings hover and moved together, x 60 a moved,
  // and x 150, outside the control, the ended.
  EXPECT_EQ(take(), (Journal{"h.hover", "h.moved", "h.moved", "h.ended"}));
  move(1, 50, 50, -1);
  take();
  // Set only now, because hovering reaches the control through the registry and needs no capture,
  // while the press below is offered in the ordinary way and does.
  h->captures = true;
  move(1, 50, 50, 1);  // the button goes down
  EXPECT_EQ(take(), (Journal{"h.ended", "h.began"})) << "the hover ends before the press is offered";
  move(1, 55, 50, -1);  // released: the press ends, the registry gets the pointer
  EXPECT_EQ(take(), (Journal{"h.ended", "h.hover"}));
}

TEST_F(Hover, ModeTwoGetsEveryHoverAndRegistrationOffersCurrentPointers) {
  Recorder* everywhere = add(root, "everywhere", 0, 0, 10, 10);
  // Both pointers are there before the control registers, so the hover entry below is caused by
  // setHoverMode itself and not by a pointer event.
  begin(1, 150, 50, -1);
  begin(2, 5, 5, 0);  // pressure exactly 0: hovering, but not offered at registration
  everywhere->setHoverMode(2);
  EXPECT_EQ(take(), (Journal{"everywhere.hover"}));
  EXPECT_TRUE(everywhere->holdsTouch(root->findTouch(1)));
  EXPECT_FALSE(everywhere->holdsTouch(root->findTouch(2)));
  move(1, 190, 90, -1);
  EXPECT_EQ(take(), (Journal{"everywhere.moved"})) << "mode 2 stays outside the control";
  everywhere->setHoverMode(0);
  EXPECT_EQ(everywhere->hoverRoot, nullptr);
  EXPECT_TRUE(root->hoverControls().empty());
  GUIControl loose;
  loose.setHoverMode(1);
  EXPECT_EQ(loose.hoverMode, 0) << "without a root it stays unregistered";
}

TEST_F(Hover, TheRegistryIsAskedLastRegisteredFirstAndLeftOnRemoval) {
  Recorder* first = add(root, "first", 0, 0, 100, 100);
  Recorder* second = add(root, "second", 0, 0, 100, 100);
  first->setHoverMode(2);
  second->setHoverMode(2);
  begin(1, 10, 10, -1);
  // Holding the hover does not keep it from the others: both mode 2 controls get the same touch.
  EXPECT_EQ(take(), (Journal{"second.hover", "first.hover"}));
  root->removeChild(second);
  EXPECT_EQ(root->hoverControls(), (std::vector<GUIControl*>{first}));
}

TEST_F(Hover, AControlDestroyedByAnotherHoverIsNotOfferedTheTouch) {
  Recorder* victim = add(root, "victim", 0, 0, 100, 100);
  Recorder* killer = add(root, "killer", 0, 0, 100, 100);
  victim->setHoverMode(2);
  killer->setHoverMode(2);  // asked first: the last registered goes first
  victim->onDestroy = [&] { journal.push_back("victim.destroyed"); };
  // The victim is destroyed while the registry is being walked and before its turn. The walk must
  // notice this, or it would call a control that no longer exists. No victim.cancelled is
  // expected, since the victim never held the touch.
  killer->onHover = [&](GUITouch*) { root->removeChild(victim); };
  begin(1, 10, 10, -1);
  EXPECT_EQ(take(), (Journal{"killer.hover", "victim.destroyed"}));
  EXPECT_EQ(root->hoverControls(), (std::vector<GUIControl*>{killer}));
}

// An unknown id is logged in every case, but only a move creates a touch for it; an end or a
// cancel does not. A second begin with a known id closes the old touch first, including the move
// to the new position, so one id never stands for two touches.
TEST_F(Touches, UnexpectedIdsAreLoggedAndHandled) {
  Recorder* c = add(root, "c", 0, 0, 100, 100);
  c->captures = true;
  LogCapture log;
  move(0x2a, 10, 10);
  EXPECT_TRUE(log.has("GUIRoot", "pointerMoved", 1, "moved without begin id=0x2a"));
  EXPECT_EQ(take(), (Journal{"c.began"})) << "treated as a begin";
  begin(0x2a, 20, 10);
  EXPECT_TRUE(log.has("GUIRoot", "pointerBegin", 1, "begin without ended id=0x2a"));
  EXPECT_EQ(take(), (Journal{"c.moved", "c.ended", "c.began"})) << "the old touch ends first";
  end(0x99, 0, 0);
  EXPECT_TRUE(log.has("GUIRoot", "pointerEnded", 1, "ended without begin id=0x99"));
  cancel(0x98, 0, 0);
  EXPECT_TRUE(log.has("GUIRoot", "pointerCancelled", 1, "cancelled without begin id=0x98"));
  EXPECT_EQ(root->touchCount(), 1);
}

TEST_F(Touches, ATouchDestroyedWithReceiversCancelsThemAndLogs) {
  Recorder* c = add(root, "c", 0, 0, 10, 10);
  LogCapture log;
  auto touch = std::make_unique<GUITouch>(guitest::pointer(5, 1, 1));
  touch->addReceiver(c);
  // Runs the destructor with a receiver still attached. The control must be told and must forget
  // the touch, or its touches list would keep a pointer to a destroyed object.
  touch.reset();
  EXPECT_TRUE(log.has("", "", 2, "receivers.size() != 0 w ~GUITouch to blad!"));
  EXPECT_EQ(take(), (Journal{"c.cancelled"}));
  EXPECT_TRUE(c->touches.empty());
}

TEST_F(Touches, CancelReceiversBelowAndExcept) {
  Recorder* outer = add(root, "outer", 0, 0, 100, 100);
  Recorder* inner = add(outer, "inner", 0, 0, 50, 50);
  Recorder* side = add(root, "side", 100, 0, 50, 50);
  GUITouch touch(guitest::pointer(3, 1, 1));
  touch.addReceiver(outer);
  touch.addReceiver(inner);
  touch.addReceiver(side);
  // "Below" means strict descendants: inner goes, while outer itself and the unrelated side keep
  // the touch. The later call with a control spares just that one, and a null ancestor takes in
  // every receiver.
  touch.cancelReceiversBelow(outer);
  EXPECT_EQ(take(), (Journal{"inner.cancelled"}));
  touch.cancelReceivers(side);
  EXPECT_EQ(take(), (Journal{"outer.cancelled"}));
  touch.cancelReceiversBelow(nullptr);
  EXPECT_EQ(take(), (Journal{"side.cancelled"}));
  EXPECT_TRUE(touch.receivers.empty());
}

TEST_F(Touches, CancellingTouchesReachesDescendantsOnlyWhenRecursive) {
  Recorder* parent = add(root, "parent", 0, 0, 100, 100);
  parent->captures = parent->offersFurther = true;
  Recorder* child = add(parent, "child", 0, 0, 50, 50);
  child->captures = true;
  begin(1, 10, 10);
  take();
  parent->cancelTouches(false);
  EXPECT_EQ(take(), (Journal{"parent.cancelled"}));
  EXPECT_TRUE(child->holdsTouch(root->findTouch(1)));
  // The parent no longer holds the touch after the first call, so the recursive call finds only
  // the child's hold and the parent is not cancelled twice.
  parent->cancelTouches(true);
  EXPECT_EQ(take(), (Journal{"child.cancelled"}));
  end(1, 10, 10);
  EXPECT_TRUE(take().empty());
}

TEST_F(Touches, DestroyingTheRootCancelsEveryReceiverAndRegistration) {
  Recorder* pressed = add(root, "pressed", 0, 0, 100, 100);
  pressed->captures = true;
  Recorder* hovered = add(root, "hovered", 100, 0, 100, 100);
  hovered->setHoverMode(2);
  begin(1, 10, 10);
  begin(2, 150, 10, -1);
  pressed->onDestroy = [&] { journal.push_back("pressed.destroyed"); };
  take();
  LogCapture log;
  root->decref();
  // The fixture's root pointer must not be left on the destroyed object, so a new root takes its
  // place. The journal belongs to the fixture and outlives the old root.
  root = new GUIRoot(200, 100);
  Journal j = take();
  // Entries are counted rather than compared as a whole list, because the order between the two
  // cancels is left open. Only the destruction is fixed as the last entry.
  EXPECT_EQ(std::count(j.begin(), j.end(), "pressed.cancelled"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "hovered.cancelled"), 1);
  EXPECT_EQ(j.back(), "pressed.destroyed");
  // A touch destroyed with receivers writes to the log, so an empty log shows that the receivers
  // were released before the touches went.
  EXPECT_EQ(log.entries().size(), 0u) << "no touch was left with receivers";
}

TEST_F(Touches, DumpWritesOneLinePerEvent) {
  GUIPointerEvent events[2] = {guitest::pointer(1, 3, 4, 1), guitest::pointer(2, 5, 6, -1)};
  // A type without a name must be written with its number instead of being dropped.
  events[1].type = 9;
  LogCapture log;
  GUIRoot::dumpPointerEvents("Obj", "meth", 0, 2, events);
  ASSERT_EQ(log.entries().size(), 2u);
  // Only the tail of the line is compared, from the colon on: type, id in hexadecimal, position
  // and, in brackets, the pressure.
  EXPECT_NE(log.entries()[0].text.find(": Finger id=0x1    3,4 (1)"), std::string::npos) << log.entries()[0].text;
  EXPECT_NE(log.entries()[1].text.find(": Illegal(9) id=0x2    5,6 (-1)"), std::string::npos);
  EXPECT_EQ(log.entries()[1].object, "Obj");
}

}  // namespace
