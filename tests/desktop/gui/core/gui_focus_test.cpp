// tests/desktop/gui/core/gui_focus_test.cpp - keyboard focus: arrow navigation, scores, occluders, modes, requests and the focus display.
#include "desktop/gui/core/gui_focus_coordinator.h"

#include "desktop/gui/core/gui_focus_display.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/text/gui_keyboard_interface.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;
using guitest::Journal;
using guitest::Recorder;

// One update as the display received it; hasRect tells a null rectangle from one that is all
// zeros.
struct DisplayCall {
  int state;
  bool hasRect;
  Rectf rect;
};

class RecordingDisplay : public GUIFocusDisplay {
 public:
  // Copies the rectangle, so the recorded values can be checked after the pointer passed in is no
  // longer valid.
  void update(int state, const Rectf* rect) override { calls.push_back({state, rect != nullptr, rect ? *rect : Rectf{}}); }
  void drawDisplay() override { draws++; }
  std::vector<DisplayCall> calls;
  int draws = 0;
};

class Focus : public GUIFixture {
 protected:
  // Sets focusCapable, which a plain add leaves alone in these tests; a control made with add
  // alone serves as a container or occluder and does not take the focus.
  Recorder* focusable(GUIControl* parent, const char* name, float x, float y, float w = 20, float h = 20) {
    Recorder* r = add(parent, name, x, y, w, h);
    r->focusCapable = true;
    return r;
  }
  // Draws before running the queued calls, so layout done by the draw is in place when they run.
  // Tests about the display or about focus requests step through whole frames with it.
  void frame() {
    root->draw();
    guiRunCalls();
  }
};

TEST_F(Focus, AnArrowWithNothingFocusedPicksTheNearestToTheOrigin) {
  focusable(root, "a", 50, 50);
  Recorder* b = focusable(root, "b", 10, 60);
  focusable(root, "c", 100, 0);
  EXPECT_FALSE(root->key(kGuiKeyDown, 1)) << "a modifier";
  EXPECT_FALSE(root->key('x', 0)) << "not an arrow";
  EXPECT_EQ(root->getFocused(), nullptr);
  // With no focus the arrow's direction does not matter. The corners lie about 70.7, 60.8 and 100
  // from the origin for a, b and c, so b wins although it is below and the key is up.
  EXPECT_TRUE(root->key(kGuiKeyUp, 0));
  EXPECT_EQ(root->getFocused(), b);
  EXPECT_EQ(b->focusRoot, root);
  EXPECT_EQ(take(), (Journal{"b.focusGained"}));
}

TEST_F(Focus, EqualScoresKeepTheFirstCollected) {
  Recorder* first = focusable(root, "first", 30, 40);
  focusable(root, "second", 40, 30);  // the same distance from the origin
  // Both corners are 50 away, as 30² + 40² = 40² + 30². A later candidate must score strictly
  // better to replace an earlier one.
  root->key(kGuiKeyRight, 0);
  EXPECT_EQ(root->getFocused(), first);
}

TEST_F(Focus, ArrowsMoveToTheNearestInTheirDirection) {
  Recorder* a = focusable(root, "A", 10, 10);
  Recorder* b = focusable(root, "B", 60, 10);
  Recorder* c = focusable(root, "C", 10, 60);
  Recorder* d = focusable(root, "D", 60, 60);
  // Almost in line with A but behind B, so right from A must stop at B.
  focusable(root, "E", 150, 12);
  // Nearer to A than C is, but off to the left; down from A must still choose C. Nothing lies to
  // its own left, which gives a case without a target.
  Recorder* edge = focusable(root, "Z", 0, 40, 8, 8);
  struct Case {
    Recorder* from;
    int key;
    Recorder* expected;  // null: nothing found, the focus stays
  };
  const Case cases[] = {
      {a, kGuiKeyRight, b}, {a, kGuiKeyDown, c},     {b, kGuiKeyLeft, a},      {d, kGuiKeyUp, b},
      {d, kGuiKeyLeft, c},  {edge, kGuiKeyLeft, nullptr}, {a, kGuiKeyUp, nullptr}, {c, kGuiKeyRight, d},
  };
  for (const Case& k : cases) {
    root->setFocus(k.from);
    // The return value tells whether the focus moved. An arrow without a target returns false and
    // keeps the old focus rather than clearing it.
    bool moved = root->key(k.key, 0);
    EXPECT_EQ(moved, k.expected != nullptr) << k.from->name << " " << k.key;
    EXPECT_EQ(root->getFocused(), k.expected ? k.expected : k.from) << k.from->name << " " << k.key;
  }
  root->setFocus(a);
  EXPECT_FALSE(root->key(kGuiKeyRight, 2)) << "modifiers leave the focus alone";
  EXPECT_EQ(root->getFocused(), a);
}

TEST_F(Focus, AnOccluderCoveringMoreThanHalfDropsEarlierCandidates) {
  struct Case {
    float occluderHeight;
    const char* expected;
  };
  const Case cases[] = {{5, "covered"}, {6, "far"}, {0, "covered"}};
  for (const Case& k : cases) {
    focusable(root, "covered", 0, 0, 10, 10);
    focusable(root, "far", 100, 50);
    // The covered control has an area of 10 × 10 = 100. A height of 5 hides 50, exactly half, and
    // it stays a candidate; a height of 6 hides 60 and drops it. The occluder comes last because
    // it acts on candidates collected before it.
    Recorder* occluder = add(root, "occluder", 0, 0, 10, k.occluderHeight);
    occluder->focusOccluder = true;
    ASSERT_TRUE(root->key(kGuiKeyDown, 0));
    // The cast holds because the controls that can take the focus here are all made as Recorder.
    EXPECT_EQ(static_cast<Recorder*>(root->getFocused())->name, k.expected) << k.occluderHeight;
    root->removeAllChildren();
  }
}

TEST_F(Focus, NoDescendClippingAndHiddenControlsLimitTheSearch) {
  // Each excluded control lies nearer to the origin than "found", so if just one of the limits
  // failed, that control would win and the test would notice.
  Recorder* closed = add(root, "closed", 0, 0, 30, 30);
  closed->noFocusDescend = true;
  focusable(closed, "inClosed", 0, 0, 10, 10);
  Recorder* clip = add(root, "clip", 40, 0, 30, 30);
  clip->clipsChildren = true;
  // Its x is relative to the clip, so it starts at 80 in the root, past the clip's right edge at
  // 70.
  focusable(clip, "clippedAway", 40, 0, 10, 10);  // outside the clip
  Recorder* hidden = focusable(root, "hidden", 80, 0, 10, 10);
  hidden->setVisible(false);
  Recorder* found = focusable(root, "found", 150, 50);
  Recorder* off = focusable(root, "unfocusable", 120, 0, 10, 10);
  // The control stays focusCapable; clearing focusable alone is enough to exclude it.
  off->focusable = false;
  root->key(kGuiKeyDown, 0);
  EXPECT_EQ(root->getFocused(), found);
}

TEST_F(Focus, NavigationModesOneToThreeIgnoreArrows) {
  const struct {
    int mode;
    bool navigates;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}, {7, true}};
  for (const auto& k : cases) {
    root->navigationMode = k.mode;
    root->setFocus(nullptr);
    Recorder* a = focusable(root, "a", 10, 10);
    focusable(root, "b", 60, 10);
    // Tests the root with nothing focused; the second check sends the key to the focused control
    // itself, with b to its right as a target. Both paths must obey the mode set on the root.
    EXPECT_EQ(root->key(kGuiKeyRight, 0), k.navigates) << k.mode;
    root->setFocus(a);
    EXPECT_EQ(a->key(kGuiKeyRight, 0), k.navigates) << k.mode;
    EXPECT_EQ(a->getNavigationMode(), k.mode);
    root->removeAllChildren();
  }
}

TEST_F(Focus, HidingTheFocusedControlsParentClearsTheFocusAndTellsTheDisplay) {
  RecordingDisplay display;
  root->setFocusDisplay(&display);
  Recorder* panel = add(root, "panel", 0, 0, 100, 100);
  Recorder* field = focusable(panel, "field", 10, 20, 30, 10);
  field->takeFocus();
  frame();
  ASSERT_EQ(display.calls.size(), 1u);
  // The states seen by the display are 0 for no change, 1 for focus gained, 2 for lost and 3 for
  // both since the last report.
  EXPECT_EQ(display.calls[0].state, 1);
  EXPECT_TRUE(display.calls[0].hasRect);
  EXPECT_EQ(display.calls[0].rect.x, 10);
  EXPECT_EQ(display.calls[0].rect.width, 30);
  frame();
  EXPECT_EQ(display.calls.back().state, 0) << "unchanged, still shown over the control";
  // Hiding an ancestor clears the focus at once, but the display hears of it only in the next
  // frame, with state 2 and no rectangle.
  panel->setVisible(false);
  EXPECT_EQ(root->getFocused(), nullptr);
  EXPECT_EQ(field->focusRoot, nullptr);
  display.calls.clear();
  frame();
  ASSERT_EQ(display.calls.size(), 1u);
  EXPECT_EQ(display.calls[0].state, 2);
  EXPECT_FALSE(display.calls[0].hasRect);
  frame();
  EXPECT_EQ(display.calls.size(), 1u) << "nothing more to say";
  // All four frames drew the display, including the last one, which sent no update.
  EXPECT_EQ(display.draws, 4);
}

TEST_F(Focus, TheDisplayFollowsTheSwipeOffsetScaledToTheScreen) {
  RecordingDisplay display;
  root->setFocusDisplay(&display);
  Recorder* a = focusable(root, "a", 10, 10);
  a->takeFocus();
  root->setNeedsLayout();
  root->swipeOffset = {0.15f, 0.3f};
  frame();
  // 1 / 0.3 × min(200, 100) × 0.01 pixels per unit of offset.
  EXPECT_NEAR(root->ringOffsetFactor, 10.0f / 3, 1e-5);
  // The x offset adds 0.15 × 10 / 3 = 0.5 pixels. The y offset is subtracted, 0.3 × 10 / 3 = 1, so
  // a positive swipe y moves the display up.
  EXPECT_NEAR(display.calls.back().rect.x, 10 + 0.5f, 1e-4);
  EXPECT_NEAR(display.calls.back().rect.y, 10 - 1.0f, 1e-4);
}

TEST_F(Focus, LosingAndRegainingInOneFrameReportsAMove) {
  RecordingDisplay display;
  root->setFocusDisplay(&display);
  Recorder* a = focusable(root, "a", 10, 10);
  a->takeFocus();
  frame();
  a->resignFocus();
  EXPECT_EQ(root->getFocusChange(), 2);
  a->takeFocus();
  // Regaining adds 1 to the pending 2 instead of replacing it. The frame then reports 3 and resets
  // the change to 0.
  EXPECT_EQ(root->getFocusChange(), 3);
  frame();
  EXPECT_EQ(display.calls.back().state, 3);
  EXPECT_EQ(root->getFocusChange(), 0);
}

TEST_F(Focus, AFocusedControlOffScreenLosesTheFocusAtTheNextDraw) {
  RecordingDisplay display;
  root->setFocusDisplay(&display);
  Recorder* a = focusable(root, "a", 10, 10);
  a->takeFocus();
  frame();
  a->setPosition(500, 0);
  frame();
  EXPECT_EQ(root->getFocused(), nullptr);
  EXPECT_EQ(display.calls.back().state, 2);
}

TEST_F(Focus, RemovingTheFocusedControlClearsTheFocus) {
  Recorder* panel = add(root, "panel", 0, 0, 100, 100);
  Recorder* field = focusable(panel, "field", 10, 20);
  field->takeFocus();
  take();
  panel->removeFromParent();
  EXPECT_EQ(root->getFocused(), nullptr);
  // The field is told once, although it was its parent that left the tree.
  EXPECT_EQ(take(), (Journal{"field.focusLost"}));
}

TEST_F(Focus, RequestsResolveToTheNearestFocusableInsideTheRequestedControl) {
  Recorder* panel = add(root, "panel", 0, 0, 100, 100);
  focusable(panel, "far", 50, 50);
  Recorder* near = focusable(panel, "near", 5, 5);
  focusable(root, "outside", 0, 0, 4, 4);  // nearer, but not inside
  frame();
  // The panel itself is not focusable; the request names the area to search. The focus does not
  // move until the next frame.
  root->requestFocus(panel);
  panel->setNeedsLayout();  // laid out by the draw before the request is looked at
  EXPECT_EQ(root->getFocused(), nullptr);
  frame();
  EXPECT_EQ(root->getFocused(), near);
  EXPECT_EQ(root->getFocusRequest(), nullptr);
  // A request whose control goes away goes with it.
  root->requestFocus(near);
  // Removing the panel takes away the requested control inside it. Both the focus and the request
  // must be dropped, since either would otherwise still point to a control outside the tree.
  panel->removeFromParent();
  EXPECT_EQ(root->getFocused(), nullptr);
  EXPECT_EQ(root->getFocusRequest(), nullptr);
  frame();
}

TEST_F(Focus, ARequestWaitsWhileTheControlNeedsLayout) {
  Recorder* panel = add(root, "panel", 0, 0, 100, 100);
  Recorder* inside = focusable(panel, "inside", 5, 5);
  Recorder* later = add(root, "later", 150, 0, 10, 10);
  bool once = true;
  // Children are drawn in order, so this runs after the panel's turn and the mark is still set
  // when the request is looked at. The request is kept, not dropped, and the next draw clears the
  // mark. Without the flag the panel would be marked again in each frame and the request would
  // never resolve.
  later->onDraw = [&] {
    if (once) panel->needsLayout = true;  // marked after the panel was drawn
    once = false;
  };
  root->requestFocus(panel);
  frame();
  EXPECT_EQ(root->getFocused(), nullptr);
  EXPECT_EQ(root->getFocusRequest(), panel);
  frame();
  EXPECT_EQ(root->getFocused(), inside);
}

// A coordinator inside the tree, told when the focus comes and goes.
class Group : public Recorder, public GUIFocusCoordinator {
 public:
  // The control is also its own coordinator; Recorder is the first base, so it is already
  // constructed when it is handed to the second.
  Group(Journal& j) : Recorder(j, "group"), GUIFocusCoordinator(this) {}
  void focusEntered(GUIControl* c) override { note(("entered:" + static_cast<Recorder*>(c)->name).c_str()); }
  void focusLeft(GUIControl* c) override { note(("left:" + static_cast<Recorder*>(c)->name).c_str()); }
};

TEST_F(Focus, CoordinatorsAboveAreToldAndCollectTheirOwnCandidates) {
  auto* group = new Group(journal);
  group->setRect(0, 0, 100, 100);
  root->addChild(group);
  group->decref();
  Recorder* inner = focusable(group, "inner", 10, 10);
  Recorder* outer = focusable(root, "outer", 150, 10);
  inner->takeFocus();
  // The control hears of the change before the coordinator above it, both on gaining and on
  // losing. The old control and its coordinator are finished before the new control is told.
  EXPECT_EQ(take(), (Journal{"inner.focusGained", "group.entered:inner"}));
  EXPECT_TRUE(root->key(kGuiKeyRight, 0)) << "the group finds nothing, the root does";
  EXPECT_EQ(root->getFocused(), outer);
  EXPECT_EQ(take(), (Journal{"inner.focusLost", "group.left:inner", "outer.focusGained"}));
  EXPECT_TRUE(root->key(kGuiKeyLeft, 0));
  EXPECT_EQ(root->getFocused(), inner) << "the root's search goes through the group's collection";
}

// The answers are fixed fillers; the test compares only the address that reaches the shell.
class FakeKeyboard : public GUIKeyboardInterface {
 public:
  std::string getText() override { return "text"; }
  int getMaxLength() override { return 0; }
  bool isMultiLine() override { return false; }
  void setText(const std::string&) override {}
  int getCursor() override { return 0; }
  void setCursor(int) override {}
  void finishEditing() override {}
  std::string getTitle() override { return ""; }
  uint32_t getBackgroundColor() override { return 0; }
  uint32_t getTextColor() override { return 0xff000000; }
};

// The calls in order; a null entry is a request to hide the keyboard.
std::vector<GUIKeyboardInterface*> keyboardCalls;
void recordKeyboard(GUIKeyboardInterface* k) { keyboardCalls.push_back(k); }

TEST_F(Focus, TextControlsShowAndHideTheKeyboardThroughTheShellTable) {
  keyboardCalls.clear();
  guiServices().keyboard = recordKeyboard;
  FakeKeyboard keyboard;
  Recorder* field = focusable(root, "field", 10, 10);
  field->keyboard = &keyboard;
  Recorder* plain = focusable(root, "plain", 50, 10);
  field->updateKeyboard();
  EXPECT_TRUE(keyboardCalls.empty()) << "not focused";
  field->takeFocus();
  field->updateKeyboard();
  plain->takeFocus();
  plain->updateKeyboard();  // answers no interface and is focused: hides
  // Taking the focus already updates the keyboard and the explicit update repeats it, giving two
  // entries for each control. The call made before any focus left none.
  EXPECT_EQ(keyboardCalls, (std::vector<GUIKeyboardInterface*>{&keyboard, &keyboard, nullptr, nullptr}));
}

TEST_F(Focus, SwipesBecomeArrowKeys) {
  Recorder* a = focusable(root, "a", 10, 10);
  Recorder* b = focusable(root, "b", 60, 10);
  root->setFocus(a);
  root->focusSwipeBegan({0, 0});
  root->focusSwipeMoved({0.2f, 0});
  EXPECT_EQ(root->getFocused(), a) << "below the threshold";
  // Mostly sideways, so it acts as a right arrow in spite of the small y. The threshold lies
  // between 0.2 and 0.4.
  root->focusSwipeMoved({0.4f, 0.1f});
  EXPECT_EQ(root->getFocused(), b);
  EXPECT_EQ(root->swipeOffset.x, 0) << "a move that changed the focus starts a new step";
  root->focusSwipeMoved({0.5f, 0});
  // Ending the swipe clears whatever offset the last move left, so the focus display does not stay
  // displaced.
  root->focusSwipeEnded();
  EXPECT_EQ(root->swipeOffset.x, 0);
}

}  // namespace
