// tests/viewer/app/vandor_event_popup_test.cpp - which presses open the event list, fire events or go on to the 3D view.
#include "viewer/app/vandor_event_popup.h"

#include "tests/viewer/app/show_events_fixture.h"
#include "viewer/widgets/canvas_popup.h"
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Call = std::tuple<int, int, int32_t>;

// The 3D view's input: records what reaches it and takes what it is given.
struct NextInput : MouseInput {
  // Returning the flags as they came makes the popup's own result show what it passed on: a press
  // with 26 that gives 16 went on with Control alone.
  int32_t mouseDown(int x, int y, int32_t flags) override {
    downs.emplace_back(x, y, flags);
    return flags;
  }
  void mouseUp(int x, int y, int32_t flags) override { ups.emplace_back(x, y, flags); }
  void mouseMove(int x, int y, int32_t flags) override { moves.emplace_back(x, y, flags); }
  std::vector<Call> downs, ups, moves;
};

// Events "grow" and "shrink"; each fired one is printed as "event x,y index".
const char* const twoEvents = R"(
function queryEventNames() { return ["grow", "shrink"]; }
function onUserEvent(index, origin, dir) { Simulator.print("event " + dir.x + "," + dir.y + " " + index); }
)";

struct EventPopup : ShowEvents {
  void SetUp() override {
    ShowEvents::SetUp();
    startShow("two", twoEvents);
    // Set here and not in the member's initializer, because events does not exist until
    // ShowEvents::SetUp has made it.
    input.userEvents = events.get();
  }
  // The pointer may be null or may name a list that has been closed, so both are checked.
  bool listOpen() const { return input.getOpenPopup() && input.getOpenPopup()->isOpen(); }
  std::vector<std::string> fired() { return scriptMessages(); }
  NextInput nextInput;
  VandorEventPopup input{&nextInput, nullptr, &root};
};

// The popup takes the bits it has used out of the flags and passes on the rest. Shift + Control +
// right is 2 + 8 + 16 = 26; opening the list uses 2 and 8, so 16 goes on. When nothing is left,
// the next input is not called and the full flags come back, as with 10 or 1026. A double click
// with Shift opens the list and does not fire the default event.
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
    nextInput.downs.clear();
    fired();
    EXPECT_EQ(input.mouseDown(40, 50, c.flags), c.result) << c.note;
    EXPECT_EQ(listOpen(), c.opensList) << c.note;
    if (c.passedOn < 0)
      EXPECT_TRUE(nextInput.downs.empty()) << c.note;
    else
      EXPECT_EQ(nextInput.downs, std::vector<Call>{Call(40, 50, c.passedOn)}) << c.note;
    // The default event has index 0, and its direction carries the pixel of the press.
    EXPECT_EQ(fired(), c.firesDefault ? std::vector<std::string>{"event 40.0,50.0 0"} : std::vector<std::string>{}) << c.note;
    // Closed so that the next case does not find this list still open.
    if (c.opensList) input.getOpenPopup()->close();
  }
}

// Only presses are filtered: a release with flags 10 goes on whole, though a press with 10 would
// be kept for the list.
TEST_F(EventPopup, ReleasesAndMovesGoOnUnchanged) {
  input.mouseUp(1, 2, 10);
  input.mouseMove(3, 4, 0);
  EXPECT_EQ(nextInput.ups, std::vector<Call>{Call(1, 2, 10)});
  EXPECT_EQ(nextInput.moves, std::vector<Call>{Call(3, 4, 0)});
}

TEST_F(EventPopup, PickingANameFiresItAtThePressPosition) {
  input.mouseDown(60, 70, 10);
  ASSERT_TRUE(listOpen());
  CanvasPopup* list = input.getOpenPopup();
  EXPECT_EQ(list->x, 60);
  EXPECT_EQ(list->y, 70);
  EXPECT_EQ(input.getEventNames(), (std::vector<SString>{"grow", "shrink"}));
  list->draw();
  CanvasPoint p{2, 2};
  // Child 1 is the second name, "shrink"; the point (2, 2) inside it is turned into root
  // coordinates for the click.
  list->getChild(1)->getOrigin(p);
  root.mouseDown(p.x, p.y, 1);
  root.mouseUp(p.x, p.y, 1);
  // The event carries the pixel where the list was opened, not the one clicked inside the list.
  EXPECT_EQ(fired(), std::vector<std::string>{"event 60.0,70.0 1"});
  EXPECT_FALSE(listOpen());
}

TEST_F(EventPopup, TheNextShiftRightPressReplacesTheListAndNoNamesGiveNone) {
  input.mouseDown(10, 10, 10);
  ASSERT_TRUE(listOpen());
  startShow("one", "function queryEventNames() { return [\"only\"]; }\n");
  input.mouseDown(20, 20, 10);
  ASSERT_TRUE(listOpen());
  // One child left in the root means that the old list was taken out, not covered by the new one.
  EXPECT_EQ(root.childCount(), 1);
  EXPECT_EQ(input.getOpenPopup()->childCount(), 1);
  EXPECT_TRUE(fired().empty()) << "closing the old list fires nothing";
  startShow("none", "function queryEventNames() { return []; }\n");
  // The press is reported as taken even with no names to list, and the list that was open before
  // is gone.
  EXPECT_EQ(input.mouseDown(30, 30, 10), 10);
  EXPECT_EQ(input.getOpenPopup(), nullptr);
  EXPECT_EQ(root.childCount(), 0);
  EXPECT_TRUE(input.getEventNames().empty());
}

TEST_F(EventPopup, WithoutUserEventsNoListOpens) {
  input.userEvents = nullptr;
  input.next = nullptr;
  // A Shift + right press counts as taken here as well, with neither events nor a next input.
  EXPECT_EQ(input.mouseDown(5, 5, 10), 10);
  EXPECT_EQ(root.childCount(), 0);
  EXPECT_EQ(input.mouseDown(5, 5, 1), 0);  // no next input: nothing taken
}

}  // namespace
