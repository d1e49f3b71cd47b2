// tests/viewer/app/vandor_event_popup_test.cpp - which presses open the event list, fire events or go on to the 3D view.
#include "viewer/app/vandor_event_popup.h"

#include "tests/viewer/widgets/recorded_root.h"
#include "viewer/app/user_events.h"
#include "viewer/widgets/canvas_popup.h"
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Call = std::tuple<int, int, int32_t>;

// The 3D view's input: records what reaches it and takes what it is given.
struct NextInput : MouseInput {
  int32_t mouseDown(int x, int y, int32_t flags) override {
    downs.emplace_back(x, y, flags);
    return flags;
  }
  void mouseUp(int x, int y, int32_t flags) override { ups.emplace_back(x, y, flags); }
  void mouseMove(int x, int y, int32_t flags) override { moves.emplace_back(x, y, flags); }
  std::vector<Call> downs, ups, moves;
};

struct RecordedEvents : UserEvents {
  std::vector<SString> queryEventNames() override { return names; }
  void onUserEvent(int x, int y, int index) override { fired.emplace_back(x, y, index); }
  std::vector<SString> names = {"grow", "shrink"};
  std::vector<Call> fired;
};

struct EventPopup : ::testing::Test, RecordedRoot {
  bool listOpen() const { return input.getOpenPopup() && input.getOpenPopup()->isOpen(); }
  NextInput next;
  RecordedEvents events;
  VandorEventPopup input{&next, &events, &root};
};

TEST_F(EventPopup, EachPressTakesItsRoad) {
  enum { SHIFT = 8, CONTROL = 16, DOUBLE = 1024 };
  struct Case {
    int32_t flags;
    bool opensList;
    int32_t passedOn;  // -1: nothing reaches the next input
    int32_t result;
    bool firesDefault;
    const char* note;
  };
  const Case cases[] = {
      {2, false, 2, 2, false, "plain right click"},
      {1 | SHIFT, false, 1 | SHIFT, 1 | SHIFT, false, "Shift + left click"},
      {2 | SHIFT, true, -1, 10, false, "Shift + right click"},
      {2 | SHIFT | CONTROL, true, CONTROL, CONTROL, false, "Shift + Control + right click"},
      {2 | SHIFT | DOUBLE, true, DOUBLE, DOUBLE, false, "Shift + right double click"},
      {2 | DOUBLE, false, -1, 1026, true, "right double click"},
      {2 | DOUBLE | CONTROL, false, CONTROL, CONTROL, true, "Control + right double click"},
  };
  for (const Case& c : cases) {
    next.downs.clear();
    events.fired.clear();
    EXPECT_EQ(input.mouseDown(40, 50, c.flags), c.result) << c.note;
    EXPECT_EQ(listOpen(), c.opensList) << c.note;
    if (c.passedOn < 0)
      EXPECT_TRUE(next.downs.empty()) << c.note;
    else
      EXPECT_EQ(next.downs, std::vector<Call>{Call(40, 50, c.passedOn)}) << c.note;
    EXPECT_EQ(events.fired, c.firesDefault ? std::vector<Call>{Call(40, 50, 0)} : std::vector<Call>{}) << c.note;
    if (c.opensList) input.getOpenPopup()->close();
  }
}

TEST_F(EventPopup, ReleasesAndMovesGoOnUnchanged) {
  input.mouseUp(1, 2, 10);
  input.mouseMove(3, 4, 0);
  EXPECT_EQ(next.ups, std::vector<Call>{Call(1, 2, 10)});
  EXPECT_EQ(next.moves, std::vector<Call>{Call(3, 4, 0)});
}

TEST_F(EventPopup, PickingANameFiresItAtThePressPosition) {
  input.mouseDown(60, 70, 10);
  ASSERT_TRUE(listOpen());
  CanvasPopup* list = input.getOpenPopup();
  EXPECT_EQ(list->x, 60);
  EXPECT_EQ(list->y, 70);
  EXPECT_EQ(input.getEventNames(), events.names);
  list->draw();
  CanvasPoint p{2, 2};
  list->getChild(1)->getOrigin(p);
  root.mouseDown(p.x, p.y, 1);
  root.mouseUp(p.x, p.y, 1);
  EXPECT_EQ(events.fired, std::vector<Call>{Call(60, 70, 1)});
  EXPECT_FALSE(listOpen());
}

TEST_F(EventPopup, TheNextShiftRightPressReplacesTheListAndNoNamesGiveNone) {
  input.mouseDown(10, 10, 10);
  ASSERT_TRUE(listOpen());
  events.names = {"only"};
  input.mouseDown(20, 20, 10);
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(root.childCount(), 1);
  EXPECT_EQ(input.getOpenPopup()->childCount(), 1);
  EXPECT_TRUE(events.fired.empty()) << "closing the old list fires nothing";
  events.names.clear();
  EXPECT_EQ(input.mouseDown(30, 30, 10), 10);
  EXPECT_EQ(input.getOpenPopup(), nullptr);
  EXPECT_EQ(root.childCount(), 0);
  EXPECT_TRUE(input.getEventNames().empty());
}

TEST(EventPopupStandIn, TheStandInNamesNoEvents) {
  RecordedRoot r;
  UserEvents none;
  VandorEventPopup input(nullptr, &none, &r.root);
  EXPECT_EQ(input.mouseDown(5, 5, 10), 10);
  EXPECT_EQ(r.root.childCount(), 0);
  EXPECT_EQ(input.mouseDown(5, 5, 1), 0);  // no next input: nothing taken
}

}  // namespace
