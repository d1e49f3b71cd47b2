// tests/shell/gl_display_base_test.cpp - GLDisplayBase through its script table: setters, the log window, script windows, projection.
#include "shell/gl_display_base.h"

#include "canvas/canvas_messages.h"
#include "canvas/canvas_window_container.h"
#include "cli/line_queue.h"
#include "canvas/dcanvas_window.h"
#include "canvas/window_object.h"
#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include "tests/shell/fixed_pacing_clock.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The tests work on a display built over a fresh simulator, a clock that stands still and an 800
// by 600 container. They reach it almost wholly through its Param table, by member id, as a script
// would. SetUp registers the display as the simulator's running interface and TearDown undoes
// that, so each test starts from the initial values.
class GLDisplayBaseTest : public SimulatorFiles {
 protected:
  // The order matters: the display takes a reference to the simulator, so that must exist first,
  // and the container has its size before the display gets it, since the log window is placed from
  // that size.
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
    display = std::make_unique<GLDisplayBase>(*simulator, clock);
    simulator->runningInterface = display.get();
    container.setSize(800, 600);
    display->setLogContainer(&container);
  }
  // The display goes first, while the simulator, clock and container it refers to still exist.
  // Clearing the pointer then keeps the simulator from holding the address of a deleted object.
  void TearDown() override {
    display.reset();
    simulator->runningInterface = nullptr;
  }
  Param& param() { return display->param; }
  // Returns the setter's result flags; the tests mask them with 2, the bit that reports a changed
  // value.
  int set(const char* id, const ExtValue& v) { return param().setById(id, v); }
  ExtValue get(const char* id) { return param().get(param().findId(id)); }
  // Arguments are written last first, the order the table's procedures read them in:
  // createWindow(31, "Numbers", 5) becomes {5, "Numbers", 31}. They are copied to a vector because
  // initializer list elements are const. The result stays null when the procedure sets nothing.
  ExtValue call(const char* id, std::initializer_list<ExtValue> lastFirst) {
    std::vector<ExtValue> args(lastFirst);
    ExtValue result;
    param().call(param().findId(id), args.data(), &result);
    return result;
  }

  // Declared before the display, so the clock and the container are also destroyed after it.
  FixedPacingClock clock;
  CanvasWindowContainer container;
  std::unique_ptr<GLDisplayBase> display;
};

TEST_F(GLDisplayBaseTest, TableHoldsTheScriptMembersInOrder) {
  EXPECT_STREQ(param().getName(), "GLDisplay");
  // An assertion rather than an expectation: with another count the loop below could ask for an id
  // past the end.
  ASSERT_EQ(param().getPropCount(), 35);
  const char* const ids[] = {"simsteps", "desiredsimspeed", "userspeed", "stop", "resume", "draw", "quit",
                             "active", "banner", "minfps", "maxfps", "fps", "fpsvisible", "messagesVisible",
                             "clearMessages", "messagesWindow", "size_x", "size_y", "createWindow",
                             "deleteWindow", "newCreatureCharts", "newSimStatsCharts", "user_interaction",
                             "world_visibility", "menu_visible", "menu_state", "menu_group", "back_action",
                             "skybox", "bgcolor", "dustcolor", "world3d", "project3D", "mode", "supported_modes"};
  for (int i = 0; i < 35; i++) EXPECT_STREQ(param().getId(i), ids[i]) << i;
}

// Values are compared as text, so one table serves every type, and the text also tells a floating
// 30.0 (fps) from an integer 30 (maxfps). size_x reads 400 although the container is 800 wide, so
// it does not simply mirror the container.
TEST_F(GLDisplayBaseTest, ReadsGiveTheInitialValues) {
  struct Case {
    const char* id;
    const char* value;
  };
  const Case cases[] = {{"active", "0"},         {"fps", "30.0"},          {"minfps", "5"},
                        {"maxfps", "30"},        {"userspeed", "1.0"},     {"simsteps", "0"},
                        {"user_interaction", "127"}, {"world_visibility", "31"}, {"supported_modes", "1"},
                        {"size_x", "400"},       {"bgcolor", "16777215"},  {"dustcolor", "15126952"},
                        {"menu_visible", "0"},   {"mode", "0"}};
  for (const Case& c : cases) EXPECT_STREQ(get(c.id).getString().c_str(), c.value) << c.id;
  // With no log window open the property still gives a value, but one that resolves to no window.
  EXPECT_EQ(WindowObject::fromObject(get("messagesWindow"), false), nullptr);
}

TEST_F(GLDisplayBaseTest, SettersReturnTwoOnlyWhenTheValueChanged) {
  struct Case {
    const char* id;
    ExtValue value;
    int result;
  };
  // The rows run in order on one display, so a repeated row must find its value already set.
  // user_interaction 127 and world_visibility 31 give 0 at once, because those are the initial
  // values.
  const Case cases[] = {
      {"banner", ExtValue(SString("hello")), 2}, {"banner", ExtValue(SString("hello")), 0},
      {"user_interaction", ExtValue(127), 0},   {"user_interaction", ExtValue(3), 2},
      {"world_visibility", ExtValue(31), 0},    {"menu_group", ExtValue(SString("")), 0},
      {"menu_group", ExtValue(SString("g")), 2}, {"mode", ExtValue(2), 2},
      {"mode", ExtValue(2), 0},                 {"back_action", ExtValue(SString("x=1;")), 2},
      {"fpsvisible", ExtValue(1), 2},           {"fpsvisible", ExtValue(1), 0},
      {"desiredsimspeed", ExtValue(10.0), 2},   {"desiredsimspeed", ExtValue(10.0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(set(c.id, c.value) & 2, c.result) << c.id << " " << c.value.getString().c_str();
  EXPECT_TRUE(simulator->running.isRunning()) << "desiredsimspeed starts the simulation";
}

// The four members first get values other than their defaults, so that a reset which slipped
// through would show when they are read back.
TEST_F(GLDisplayBaseTest, ResettingDefaultsKeepsModeMenuAndBackAction) {
  set("mode", ExtValue(2));
  set("menu_visible", ExtValue(1));
  set("menu_state", ExtValue(SString("a/b")));
  set("back_action", ExtValue(SString("back();")));
  display->setResettingDefaults(true);
  struct Case {
    const char* id;
    ExtValue value;
    const char* kept;
  };
  const Case cases[] = {{"mode", ExtValue(0), "2"},
                        {"menu_visible", ExtValue(0), "1"},
                        {"menu_state", ExtValue(SString("")), "a/b"},
                        {"back_action", ExtValue(SString("")), "back();"}};
  for (const Case& c : cases) {
    // The refused write must both report no change and leave the old value readable.
    EXPECT_EQ(set(c.id, c.value) & 2, 0) << c.id;
    EXPECT_STREQ(get(c.id).getString().c_str(), c.kept) << c.id;
  }
  EXPECT_EQ(set("banner", ExtValue(SString("new show"))) & 2, 2) << "others still change";
  display->setResettingDefaults(false);
  // With the guard off the same write goes through: mode moves from 2 to 0 and reports it.
  EXPECT_EQ(set("mode", ExtValue(0)) & 2, 2);
}

TEST_F(GLDisplayBaseTest, LogWindowOpensOnceInTheMiddleOfTheContainer) {
  set("messagesVisible", ExtValue(1));
  // Opening an already open log reports no change and adds no second child.
  EXPECT_EQ(set("messagesVisible", ExtValue(1)) & 2, 0);
  ASSERT_EQ(container.childCount(), 1);
  auto* window = dynamic_cast<DCanvasWindow*>(container.getChild(0));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->style, 23);
  EXPECT_STREQ(window->title.c_str(), "Log");
  // The position follows from the size: (800 - 720) / 2 = 40 across and (600 - 300) / 2 = 150
  // down.
  EXPECT_EQ(window->width, 720);
  EXPECT_EQ(window->height, 300);
  EXPECT_EQ(window->x, 40);
  EXPECT_EQ(window->y, 150);
  EXPECT_EQ(WindowObject::fromObject(get("messagesWindow"), false), window);

  // The log shows what is logged while it is open, until cleared.
  auto* lines = dynamic_cast<CanvasMessages*>(window->getClient());
  ASSERT_NE(lines, nullptr);
  logPrintf("Tester", "run", LOG_INFO, "visible line");
  EXPECT_GT(lines->source().lineCount(), 0);
  call("clearMessages", {});
  EXPECT_EQ(lines->source().lineCount(), 0);

  // Closing takes the window out of the container, and the property then resolves to null rather
  // than to the old window.
  EXPECT_EQ(set("messagesVisible", ExtValue(0)) & 2, 2);
  EXPECT_EQ(container.childCount(), 0);
  EXPECT_EQ(WindowObject::fromObject(get("messagesWindow"), false), nullptr);
  set("messagesVisible", ExtValue(5));
  EXPECT_EQ(get("messagesVisible").getInt(), 1) << "any non-zero opens";
}

// A user opens the log to see what went wrong: what was logged before it opened, or while it was closed, is there.
TEST_F(GLDisplayBaseTest, TheLogWindowShowsTheLinesLoggedBeforeItOpened) {
  // Looks the window up on each call, because closing and reopening the log may give a different
  // one. The log must be open when this is called. Each line is copied by its used length, so the
  // text need not end with a zero.
  auto shownLines = [this] {
    std::vector<std::string> shown;
    const auto* lines = dynamic_cast<CanvasMessages*>(display->getLogWindow()->getClient());
    for (int i = 0; lines && i < lines->source().lineCount(); i++) {
      const TextBuffer* line = lines->source().line(i);
      shown.emplace_back(line->data, size_t(line->used));
    }
    return shown;
  };
  logPrintf("Tester", "early", LOG_WARN, "before the window");
  set("messagesVisible", ExtValue(1));
  // Only the last line is compared, as setting up the simulator may have logged lines of its own.
  // A warning carries a level prefix, while the info line further down has none.
  EXPECT_EQ(shownLines().back(), "[WARN] Tester.early: before the window");
  set("messagesVisible", ExtValue(0));
  logPrintf("Tester", "closed", LOG_INFO, "while it was closed");
  set("messagesVisible", ExtValue(1));
  std::vector<std::string> shown = shownLines();
  // Guards the size() - 2 index on the next line.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "[WARN] Tester.early: before the window");
  EXPECT_EQ(shown.back(), "Tester.closed: while it was closed");

  // Kept within bounds, however long the program runs with the log closed.
  set("messagesVisible", ExtValue(0));
  // Logs numbers 0 to LOG_HISTORY_LINES + 9, ten more than the history holds, so the oldest lines
  // must be dropped and the newest kept.
  for (int i = 0; i < GLDisplayBase::LOG_HISTORY_LINES + 10; i++) logPrintf("Tester", "many", LOG_INFO, "line %d", i);
  set("messagesVisible", ExtValue(1));
  shown = shownLines();
  EXPECT_EQ(int(shown.size()), GLDisplayBase::LOG_HISTORY_LINES);
  EXPECT_EQ(shown.back(), "Tester.many: line " + std::to_string(GLDisplayBase::LOG_HISTORY_LINES + 9));
}

TEST_F(GLDisplayBaseTest, ScriptWindowsLiveInTheContainerUntilDeleted) {
  ExtValue first = call("createWindow", {ExtValue(5), ExtValue(SString("Numbers")), ExtValue(31)});
  // A null client is accepted just like the unusable 5 above: the window is created all the same.
  ExtValue second = call("createWindow", {ExtValue(), ExtValue(SString("Empty")), ExtValue(1)});
  DCanvasWindow* w1 = WindowObject::fromObject(first, false);
  DCanvasWindow* w2 = WindowObject::fromObject(second, false);
  ASSERT_NE(w1, nullptr);
  ASSERT_NE(w2, nullptr);
  EXPECT_EQ(w1->style, 31);
  EXPECT_STREQ(w1->title.c_str(), "Numbers");
  EXPECT_EQ(w1->getClient(), nullptr) << "a client that is no drawing leaves the window empty";
  EXPECT_EQ(w1->background[3], 128);
  EXPECT_EQ(container.childCount(), 2);

  call("deleteWindow", {first});
  EXPECT_EQ(container.childCount(), 1);
  // This count covers script windows only, while childCount also includes the log window; the two
  // differ once the log is open.
  EXPECT_EQ(display->getScriptWindowCount(), 1);
  EXPECT_EQ(WindowObject::fromObject(first, false), nullptr) << "the value reads null once the window is gone";

  // The log window is the display's own: deleteWindow refuses it.
  set("messagesVisible", ExtValue(1));
  // The refusal is seen as a new log entry, so the number of entries is taken just before the
  // call.
  size_t before = log.entries().size();
  call("deleteWindow", {get("messagesWindow")});
  EXPECT_GT(log.entries().size(), before);
  EXPECT_NE(display->getLogWindow(), nullptr);
  EXPECT_EQ(container.childCount(), 2);

  // Removes the remaining script window and leaves the log window as the container's one child.
  display->deleteScriptWindows();
  EXPECT_EQ(container.childCount(), 1);
  EXPECT_EQ(display->getScriptWindowCount(), 0);
}

// With the arguments last first, 5 is the object to project and the null is the argument after it.
// The warning quotes the rejected value.
TEST_F(GLDisplayBaseTest, ProjectingANumberWarnsAndGivesNothing) {
  ExtValue result = call("project3D", {ExtValue(), ExtValue(5)});
  EXPECT_TRUE(result.isNull());
  EXPECT_TRUE(log.has("GLDisplay", "project3D", LOG_WARN, "Obj3D or GUIElement/Model object expected, 5 found"))
      << log.text();
}

TEST_F(GLDisplayBaseTest, ChartsManagersAreCountedScriptObjects) {
  for (const char* id : {"newCreatureCharts", "newSimStatsCharts"}) {
    // The type is asserted before asObject() is used on the value. The flag means the object lives
    // by its reference count, so a script holding the value keeps it alive.
    ExtValue charts = call(id, {});
    ASSERT_EQ(charts.getType(), TypeObject) << id;
    EXPECT_TRUE(charts.asObject().getFlags() & ExtObject::FlagRefCounted) << id;
  }
}

}  // namespace
