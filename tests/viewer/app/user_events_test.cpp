// tests/viewer/app/user_events_test.cpp - which presses, releases and moves reach the show's functions, and the event names a show offers.
#include "viewer/app/user_events.h"

#include "canvas/part_grabber.h"
#include "canvas/world_user_input.h"
#include "sim/camera/creature_selection.h"
#include "tests/viewer/app/show_events_fixture.h"
#include "viewer/app/vandor_event_popup.h"
#include "viewer/scene/glut_canvas.h"
#include "viewer/widgets/canvas_popup.h"
#include <GL/glut.h>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Every call reported; onMouseClick returns the last digit of x.
const char* const recordingShow = R"(
function xyz(p) { return "" + p.x + "," + p.y + "," + p.z; }
function report(what, flags, point, origin, dir) {
  Simulator.print(what + " " + flags + " " + xyz(point) + " " + xyz(origin) + " " + xyz(dir));
}
function onMouseClick(flags, point, origin, dir) { report("click", flags, point, origin, dir); return point.x % 10; }
function onMouseUnclick(flags, point, origin, dir) { report("unclick", flags, point, origin, dir); }
function onMouseMove(flags, point, origin, dir) { report("move", flags, point, origin, dir); }
function queryEventNames() { return ["grow", "shrink"]; }
function onUserEvent(index, origin, dir) { Simulator.print("event " + index + " " + xyz(origin) + " " + xyz(dir)); }
)";

// The show answers with the last digit of x, so the pixel alone picks the case. Press, move and
// release use x, x + 1 and x + 2 to stay distinct in both records: for 12 the show reports a click
// at 12, a move at 13 and an unclick at 14, and the next input gets nothing. Only the press is
// asked for an answer; the digits of the later two do not matter.
TEST_F(ShowEvents, ClickResultsDecideWhoGetsThePressAndTheDrag) {
  startShow("recording", recordingShow);
  events->next = &next;
  struct Case {
    int x;  // its last digit is the show's answer
    int32_t taken;
    bool nextGetsPress, showGetsDrag;
  };
  const Case cases[] = {
      {10, 1, true, false},   // not taken by the show: the next input takes it
      {11, 1, false, false},  // taken, the drag still goes on to the next input
      {12, 1, false, true},   // taken with the drag
      {13, 0, false, false},  // taken by no one
  };
  for (const Case& c : cases) {
    next.calls.clear();
    // Drops the line that the previous case's closing press made the show print, so the counts
    // below cover this case alone.
    scriptMessages();
    EXPECT_EQ(events->mouseDown(c.x, 5, 1), c.taken) << c.x;
    events->mouseMove(c.x + 1, 6, 1);
    events->mouseUp(c.x + 2, 7, 1);
    Lines toNext, toShow = scriptMessages();
    if (c.nextGetsPress) toNext.push_back("down " + std::to_string(c.x) + " 5 1");
    if (c.showGetsDrag) {
      // The click, the move and the unclick.
      EXPECT_EQ(toShow.size(), 3u) << c.x;
    } else {
      toNext.push_back("move " + std::to_string(c.x + 1) + " 6 1");
      toNext.push_back("up " + std::to_string(c.x + 2) + " 7 1");
      EXPECT_EQ(toShow.size(), 1u) << c.x << ": the click alone";
    }
    EXPECT_EQ(next.calls, toNext) << c.x;
    // Each case starts from a press that lets go of the mouse.
    events->mouseDown(10, 0, 0);
  }
}

// Only presses decide about the hold. The answer 2 at x = 22 starts it and the release does not
// end it, so moves with flags 0 still go to the show. The answer 3 at 33 changes nothing, and the
// answer 0 at 40 ends the hold, which sends the move to 41 to the next input.
TEST_F(ShowEvents, AHoldLastsPastTheReleaseUntilAPressDecidesAgain) {
  startShow("recording", recordingShow);
  events->next = &next;
  events->mouseDown(22, 0, 2);
  events->mouseUp(22, 1, 2);
  events->mouseMove(30, 2, 0);
  events->mouseMove(31, 3, 0);
  // Each line holds the kind, the flags, the pixel with z = 0, the ray's origin and its direction.
  // RayView makes the direction from the pixel, which is why 22 appears both in the point and in
  // the direction.
  EXPECT_EQ(scriptMessages(), (Lines{"click 2 22.0,0.0,0.0 0.5,0.25,9.0 22.0,0.0,-1.0", "unclick 2 22.0,1.0,0.0 0.5,0.25,9.0 22.0,1.0,-1.0",
                                     "move 0 30.0,2.0,0.0 0.5,0.25,9.0 30.0,2.0,-1.0",
                                     "move 0 31.0,3.0,0.0 0.5,0.25,9.0 31.0,3.0,-1.0"}));
  EXPECT_EQ(events->mouseDown(33, 0, 1), 0) << "3 leaves the hold as it was";
  EXPECT_TRUE(events->isHoldingMouse());
  events->mouseMove(34, 0, 0);
  EXPECT_EQ(scriptMessages().back(), "move 0 34.0,0.0,0.0 0.5,0.25,9.0 34.0,0.0,-1.0");
  events->mouseDown(40, 0, 1);
  events->mouseMove(41, 0, 0);
  EXPECT_FALSE(events->isHoldingMouse());
  // This is the full list since the start: neither the presses at 22 and 33 nor the moves under
  // the hold got this far.
  EXPECT_EQ(next.calls, (Lines{"down 40 0 1", "move 41 0 0"}));
}

TEST_F(ShowEvents, AShowWithoutTheFunctionsLetsEverythingThroughToTheWorldInput) {
  startShow("plain", "function onShowStep() {}\n");
  CreatureSelection selection;
  // The chain is events, then world, then next, so a call recorded at the end has passed through
  // both links.
  WorldUserInput world(*simulator, view, selection, &next, nullptr);
  events->next = &world;
  EXPECT_EQ(events->mouseDown(5, 6, 1), 1);
  events->mouseMove(7, 8, 1);
  events->mouseUp(9, 10, 1);
  EXPECT_EQ(next.calls, (Lines{"down 5 6 1", "move 7 8 1", "up 9 10 1"}));
  EXPECT_EQ(events->queryEventNames(), 0);
  events->onUserEvent(1, 2, 0);
  EXPECT_TRUE(scriptMessages().empty());
  // This also drops the pointer to world, a local that ends before the fixture's events do.
  events->next = nullptr;
  EXPECT_EQ(events->mouseDown(5, 6, 1), 0) << "without a next input nothing is taken";
}

// A returned vector gives one name per element, with the number 3 turned into text. Strings left
// on the stack by the older interface also count, in the order they were pushed, but bring a
// warning. A plain string or an empty vector gives no names.
TEST_F(ShowEvents, EventNamesComeFromAVectorOrTheOlderStackInterface) {
  const char* const warning =
      "Your experiment definition uses an obsolete UserEvents interface. See 'standard_events.inc' for the "
      "recommended version.";
  struct Case {
    const char* code;
    Lines names;
    bool warns;
  };
  const Case cases[] = {
      {"function queryEventNames() { return [\"grow\", \"shrink\", 3]; }", {"grow", "shrink", "3"}, false},
      {"function queryEventNames() {\nasm {\npush \"grow\"\npush \"shrink\"\nreturn\n}\n}", {"grow", "shrink"}, true},
      {"function queryEventNames() { return \"grow\"; }", {}, false},
      {"function queryEventNames() { return []; }", {}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    startShow("names" + std::to_string(n++), c.code);
    // Entries are searched from here on, so a warning from an earlier case cannot be taken for
    // this one's.
    const size_t before = log.entries().size();
    VMachine& vm = simulator->getVM();
    // The asm case returns with its two strings still pushed, so the query itself has to bring the
    // pointer back to this value.
    const int32_t stack = vm.getStackPointer();
    vm.stackCell(1)->setInt(111);  // the bottom cells the query borrows
    vm.stackCell(2)->setInt(222);
    ASSERT_EQ(events->queryEventNames(), int(c.names.size())) << c.code;
    EXPECT_EQ(vm.getStackPointer(), stack) << c.code;
    // 111 * 1000 + 222 = 111222, so one comparison covers both marked cells.
    EXPECT_EQ(vm.stackCell(1)->getInt() * 1000 + vm.stackCell(2)->getInt(), 111222) << c.code;
    Lines got;
    for (int i = 0; i < events->eventCount(); i++) got.push_back(events->eventName(i).c_str());
    EXPECT_EQ(got, c.names) << c.code;
    // One past the last name and -1 both give an empty string, so a caller with a stale index gets
    // no name.
    EXPECT_EQ(events->eventName(int(c.names.size())), SString()) << c.code;
    EXPECT_EQ(events->eventName(-1), SString()) << c.code;
    bool warned = false;
    for (size_t i = before; i < log.entries().size(); i++) {
      const LogCapture::Entry& e = log.entries()[i];
      if (e.object == "UserEvents" && e.method == "queryEventNames" && e.level == LOG_WARN && e.text == warning)
        warned = true;
    }
    EXPECT_EQ(warned, c.warns) << c.code << "\n" << log.text();
    EXPECT_FALSE(log.has("VM", "run", LOG_ERROR)) << c.code << "\n" << log.text();
  }
  startShow("nameless", "function onShowStep() {}\n");
  EXPECT_EQ(events->queryEventNames(), 0);
  EXPECT_EQ(events->eventCount(), 0) << "the last query found none";
}

// With the pointer at 3 there is too little room to pass arguments, so each call logs an error and
// gives up without moving the pointer. The press then counts as answer 0: x = 12 would have been
// taken with the drag, but here it goes to the next input, whose acceptance gives the result 1.
TEST_F(ShowEvents, ANearlyFullStackIsLeftAlone) {
  startShow("recording", recordingShow);
  events->next = &next;
  VMachine& vm = simulator->getVM();
  const int32_t stack = vm.getStackPointer();
  vm.setStackPointer(3);
  EXPECT_EQ(events->mouseDown(12, 0, 1), 1) << "as if the show did not take it";
  events->onUserEvent(0, 0, 1);
  EXPECT_EQ(events->queryEventNames(), 0);
  EXPECT_EQ(vm.getStackPointer(), 3);
  // Put back so that whatever runs later, the teardown included, finds the stack as it was.
  vm.setStackPointer(stack);
  EXPECT_TRUE(scriptMessages().empty());
  EXPECT_EQ(next.calls, Lines{"down 12 0 1"});
  for (const char* method : {"mouseDown", "onUserEvent", "queryEventNames"})
    EXPECT_TRUE(log.has("UserEvents", method, LOG_ERROR, "no room on the script stack")) << method;
}

// The function that asks for another show runs on to its last line, which prints "after". The test
// then calls checkShowSwitch before it expects the new show. The target is written first so that
// there is a file to switch to.
TEST_F(ShowEvents, AnEventMaySwitchTheShow) {
  writeShow("next", "function onShowStep() {}\n");
  startShow("first", "function onUserEvent(i, o, d) { ShowManager.show = \"next\"; Simulator.print(\"after\"); }\n");
  events->onUserEvent(1, 1, 0);
  EXPECT_EQ(scriptMessages(), Lines{"after"});
  shows->checkShowSwitch();
  EXPECT_EQ(std::string(shows->getShowObject().getStringById("show").c_str()), "next") << log.text();
}

// The GLUT window's events, through the event popup, as the program routes them.
TEST_F(ShowEvents, TheWindowsEventsReachTheShowThroughTheEventPopup) {
  startShow("recording", recordingShow);
  events->next = &next;
  // The first argument is the input that gets the presses the popup passes on, the second the
  // source of event names; one object plays both parts here.
  VandorEventPopup popup(events.get(), events.get(), &root);
  CanvasDrawing viewDrawing;
  GLUTCanvas canvas(&viewDrawing);
  canvas.mouseHandler = &popup;

  // Flags 17 are the left button, 1, plus Control, 16. The motion call has no modifiers and the
  // release gives 0, yet both report 17, so the flags of the press last for the whole drag. 52
  // ends in 2, which is what brings the drag to the show.
  canvas.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 52, 60, GLUT_ACTIVE_CTRL, 1000);
  canvas.motion(55, 61);
  canvas.mouse(GLUT_LEFT_BUTTON, GLUT_UP, 56, 62, 0, 1100);
  EXPECT_EQ(scriptMessages(), (Lines{"click 17 52.0,60.0,0.0 0.5,0.25,9.0 52.0,60.0,-1.0", "move 17 55.0,61.0,0.0 0.5,0.25,9.0 55.0,61.0,-1.0",
                                     "unclick 17 56.0,62.0,0.0 0.5,0.25,9.0 56.0,62.0,-1.0"}));

  // A right double click fires event 0 where it happened.
  canvas.mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 100, 90, 0, 5000);
  canvas.mouse(GLUT_RIGHT_BUTTON, GLUT_UP, 100, 90, 0, 5050);
  // Drops what the first click made the show print, leaving only the lines of the second press.
  scriptMessages();
  // This press comes 100 after the first one by the time argument, and one pixel away, and still
  // makes a double click. The event fires at the press, not the release, with the ray of pixel 101
  // and not 100.
  canvas.mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 101, 90, 0, 5100);
  EXPECT_EQ(scriptMessages(), Lines{"event 0 0.5,0.25,9.0 101.0,90.0,-1.0"});
  canvas.mouse(GLUT_RIGHT_BUTTON, GLUT_UP, 101, 90, 0, 5150);

  // Shift + right lists the show's events; the picked one fires at the press.
  canvas.mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 70, 80, GLUT_ACTIVE_SHIFT, 9000);
  ASSERT_NE(popup.getOpenPopup(), nullptr);
  EXPECT_EQ(popup.getEventNames(), (std::vector<SString>{"grow", "shrink"}));
  // Index 1 is "shrink". No pixel is given here: the popup has kept (70, 80) from the press that
  // opened the list.
  popup.eventChosen(1);
  EXPECT_EQ(scriptMessages(), Lines{"event 1 0.5,0.25,9.0 70.0,80.0,-1.0"});
}

}  // namespace
