// tests/viewer/widgets/canvas_popup_test.cpp - a popup list's size and place, its pick, its dismissal and its deletion.
#include "viewer/widgets/canvas_popup.h"

#include "tests/viewer/widgets/recorded_root.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

const std::vector<SString> THREE = {"a", "bb", "cccc"};

struct OpenPopup : ::testing::Test, RecordedRoot {
  OpenPopup() : list(CanvasPopup::popup(&root, THREE, 30, 40)) { list->onChoice.add(choices.node()); }
  CallLog choices;  // outlives the list, whose deletion reports to it
  std::unique_ptr<CanvasPopup> list;
};

TEST_F(OpenPopup, ItIsTheOwnersTopChildSizedToItsEntries) {
  EXPECT_TRUE(list->isOpen());
  ASSERT_EQ(root.childCount(), 1);
  EXPECT_EQ(root.getChild(0), list.get());
  EXPECT_EQ(root.mouseCallbacks.size(), 1);
  // Widest entry 16 + 2 + th wide, one th-high row each, a 1-pixel margin round them.
  EXPECT_EQ(list->x, 30);
  EXPECT_EQ(list->y, 40);
  EXPECT_EQ(list->width, 28 + 2);
  EXPECT_EQ(list->height, 3 * 10 + 2);
  EXPECT_GE(recorder.refreshes, 1);
}

TEST_F(OpenPopup, PickingAnEntryClosesItWithTheEntrysIndex) {
  root.mouseDown(35, 41 + 10 + 5, 1);
  root.mouseUp(35, 41 + 10 + 5, 1);
  EXPECT_EQ(choices.arguments, std::vector<intptr_t>{1});
  EXPECT_EQ(list->chosen, 1);
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(root.childCount(), 0);
  EXPECT_EQ(root.mouseCallbacks.size(), 0);
}

TEST_F(OpenPopup, APressOutsideDismissesItAndNotesThePress) {
  root.mouseDown(35, 39, 1);  // just above
  EXPECT_EQ(choices.arguments, std::vector<intptr_t>{-1});
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(list->closedAtPress, root.pressCounter);
  root.mouseUp(35, 39, 1);
  root.mouseDown(35, 45, 1);  // where the list was: nothing more
  EXPECT_EQ(choices.arguments.size(), 1u);
}

TEST_F(OpenPopup, APressInsideButOnNoEntryKeepsItOpen) {
  root.mouseDown(30, 40, 1);  // on the margin
  EXPECT_TRUE(list->isOpen());
  EXPECT_TRUE(choices.arguments.empty());
}

TEST_F(OpenPopup, DeletingAnOpenPopupClosesIt) {
  list.reset();
  EXPECT_EQ(choices.arguments, std::vector<intptr_t>{-1});
  EXPECT_EQ(root.childCount(), 0);
  EXPECT_EQ(root.mouseCallbacks.size(), 0);
}

// A Shift + right click near the window's corner opens the event list there: it must not run off the window.
TEST(CanvasPopupPlace, OpenedNearTheOwnersEdgeItMovesInside) {
  struct Case {
    int x, y, expectX, expectY;
  };
  const Case cases[] = {{30, 40, 30, 40}, {390, 40, 400 - 30, 40}, {30, 295, 30, 300 - 32}, {399, 299, 370, 268}};
  for (const Case& c : cases) {
    RecordedRoot r;
    std::unique_ptr<CanvasPopup> list(CanvasPopup::popup(&r.root, THREE, c.x, c.y));
    EXPECT_EQ(list->x, c.expectX) << c.x << " " << c.y;
    EXPECT_EQ(list->y, c.expectY) << c.x << " " << c.y;
    EXPECT_EQ(list->width, 30);
  }
}

TEST(CanvasPopupOwner, AnOwnerThatGoesFirstIsLetGo) {
  std::unique_ptr<CanvasPopup> list;
  {
    RecordedRoot r;
    list.reset(CanvasPopup::popup(&r.root, THREE, 0, 0));
  }
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(list->owner, nullptr);
  list.reset();  // must not reach the freed owner
}

TEST(CanvasPopupDraw, ItFillsItsRectangleThenDrawsTheEntries) {
  RecordedRoot r;
  std::unique_ptr<CanvasPopup> list(CanvasPopup::popup(&r.root, {"a"}, 10, 20));
  r.recorder.take();
  list->draw();
  const auto calls = r.recorder.take();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "setColorA 200 200 200 200");
  EXPECT_EQ(calls[1], "fillRect 10 20 " + std::to_string(list->width) + " 12");
  EXPECT_EQ(calls.back(), "drawText a -1");
}

TEST(CanvasPopupPick, TheChoiceCallbackMayDeleteThePopup) {
  struct Case {
    const char* note;
    int px, py;        // the press and its release, in the owner
    intptr_t chosen;   // what the callback gets
  };
  const Case cases[] = {
      {"an entry picked", 35, 41 + 5, 0},  // the entry's release must not reach the freed popup
      {"dismissed by a press outside", 5, 5, -1},  // nor the dismissal's bookkeeping
  };
  for (const Case& k : cases) {
    RecordedRoot r;
    struct Holder {
      CanvasPopup* list;
      intptr_t chosen = -2;
    } holder{CanvasPopup::popup(&r.root, THREE, 30, 40)};
    holder.list->onChoice.add(new FunctionCallbackNode(
        [](void* h, intptr_t index) {
          Holder* held = static_cast<Holder*>(h);
          held->chosen = index;
          delete held->list;
          held->list = nullptr;
        },
        &holder));
    r.root.mouseDown(k.px, k.py, 1);
    r.root.mouseUp(k.px, k.py, 1);
    EXPECT_EQ(holder.chosen, k.chosen) << k.note;
    EXPECT_EQ(holder.list, nullptr) << k.note;
    EXPECT_EQ(r.root.childCount(), 0) << k.note;
    EXPECT_EQ(r.root.mouseCallbacks.size(), 0) << k.note;
    r.root.mouseMove(k.px, k.py, 1);
  }
}

}  // namespace
