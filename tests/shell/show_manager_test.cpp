// tests/shell/show_manager_test.cpp - ShowManager: show list, built-in code, loading, deferred and automatic switching.
#include "shell/show_manager.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "script/vmachine.h"
#include "shell/show_file.h"
#include "tests/shell/recording_display.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A simulator, the command-line code under its user code with GLDisplay and
// the manager's two objects in it, as the program sets them up. Shows are
// written into the resources' "scripts" before makeManager.
class Shows : public SimulatorFiles {
 protected:
  // The manager holds references into the simulator and the command code, so it goes first. The
  // parent link set in makeManager is cut next, which leaves the command code with no pointer to
  // the simulator's user code.
  void TearDown() override {
    manager.reset();
    commandCode.setParent(nullptr);
  }

  // The code lands between the two "~" marks, so it must not contain that character itself. "more"
  // follows after a blank line as further sections of the file, for example a "property:" block.
  // The title is "Title " plus the name, which the tests compare against.
  void writeShow(const std::string& name, const std::string& code, const std::string& more = "") {
    write("scripts/" + name + ".show",
          "show:\nname:Title " + name + "\ninfo:about " + name + "\ncode:~\n" + code + "~\n\n" + more);
  }
  // A show whose hooks print what happens to it.
  void writeTracingShow(const std::string& name) {
    // Each line starts with the show's name, so a test can tell the hooks of the outgoing show
    // from those of the incoming one: beforeLoad is printed by the show that is being left.
    writeShow(name, "function onLoad() { Simulator.print(\"" + name + " onLoad\"); }\n"
                    "function beforeLoad() { Simulator.print(\"" + name + " beforeLoad\"); }\n"
                    "function onShowStep() { Simulator.print(\"" + name + " step\"); }\n");
  }

  ShowManager& makeManager() {
    // The simulator has to exist first, because the command code's parent and the manager's
    // machine both come from it. The manager's own two objects can be added only once it is
    // constructed.
    makeSimulator();
    commandCode.setParent(&simulator->getUserCode());
    commandCode.addObject(&display.param);
    manager = std::make_unique<ShowManager>(*simulator, &commandCode, simulator->getVM());
    commandCode.addObject(&manager->getManagerList());
    commandCode.addObject(&manager->getShowProperties());
    return *manager;
  }

  // Runs a statement as a command line would.
  void run(const std::string& statement) {
    // The statement becomes a child of the command code, so names such as ShowManager and
    // ShowProperties are found through its parent. Show code is not marked as running here, so a
    // show change takes effect within the statement.
    VMCode line(&commandCode, SString(statement.c_str()));
    simulator->getVM().invoke(&line);
  }
  // One frame of the program: the clock, onShowStep as show code, the switching step.
  void frame(double now) {
    manager->setCurrentTime(now);
    // While this flag is set, a show change is only noted down. checkShowSwitch carries it out
    // once the flag is cleared, so a hook's code is not replaced while it is still running.
    manager->setShowCodeRunning(true);
    manager->runHook(ShowManager::ON_SHOW_STEP);
    manager->setShowCodeRunning(false);
    manager->checkShowSwitch();
  }

  // What scripts printed and the manager's lists fired, in order.
  std::vector<std::string> events() const {
    std::vector<std::string> lines;
    // Other log entries, such as the manager's own warnings and errors, are left out, so tests can
    // compare the whole list exactly.
    for (const LogCapture::Entry& e : log.entries())
      if (e.object == "Script" || e.object == "Event") lines.push_back(e.text);
    return lines;
  }
  // The callback's data pointer is a string literal naming the list, and the argument is what the
  // list was fired with, giving lines such as "unloading -1" or "changed 0".
  static void logEvent(void* list, intptr_t argument) {
    logPrintf("Event", "action", LOG_INFO, "%s %d", static_cast<const char*>(list), (int)argument);
  }
  // Tests call this after the first show is loaded, so the list events of that first load stay out
  // of the expected lines.
  void traceLists() {
    manager->getShowUnloading().add(new FunctionCallbackNode(logEvent, (void*)"unloading"));
    manager->getShowChanged().add(new FunctionCallbackNode(logEvent, (void*)"changed"));
  }
  // The type text carries the choices after "s 0 ", each led by "~", so shows a and b read as "s 0
  // ~a~b".
  std::string showType() { return manager->getShowObject().getType(manager->getShowObject().findId("show")); }

  // Members are destroyed in reverse order, so the display outlives the command code that refers
  // to its param.
  RecordingDisplay display;
  VMCode commandCode;
  std::unique_ptr<ShowManager> manager;
};

using Lines = std::vector<std::string>;

TEST_F(Shows, ShowChoicesLeaveOutWelcomeAndPleaseButAboutReachesWelcome) {
  for (const char* name : {"a", "b", "welcome", "please"}) writeShow(name, "");
  // This file lies outside "scripts" and is therefore no choice in the list, yet it can still be
  // loaded by its path.
  write("other/demo.txt", "show:\nname:Elsewhere\n\n");
  makeManager();
  EXPECT_EQ(showType(), "s 0 ~a~b");
  run("ShowManager.about();");
  EXPECT_EQ(manager->getShowName(), "welcome");
  EXPECT_EQ(manager->getTitle(), "Title welcome");
  run("ShowManager.show = \"other/demo.txt\";");
  EXPECT_EQ(manager->getTitle(), "Elsewhere") << log.text();
  // The setting replaces the default exclusions and does not add to them: a disappears, while
  // please and welcome come back.
  run("ShowManager.excludeshows = \"a\";");
  EXPECT_EQ(showType(), "s 0 ~b~please~welcome");
}

TEST_F(Shows, BuiltInCodeTurnsShowSettingsIntoDisplaySettings) {
  writeShow("a", "", "property:\nid:quit\nname:Quit\ntype:p\n\n");
  writeShow("b", "");
  makeManager();
  const double speeds[] = {0.0, 0.1, 0.5, 1.0, 2.0, 5.0};
  // Counting down ends at step 0 with factor 0.0. The switch to show a further on then has
  // something to reset: step 3 and factor 1.0 again.
  for (int step = 5; step >= 0; step--) {
    run("ShowManager.userspeed = " + std::to_string(step) + ";");
    EXPECT_EQ(display.userspeed, speeds[step]) << step;
  }
  run("ShowManager.showlog = 1;");
  EXPECT_EQ(display.messagesVisible, 1);
  run("ShowManager.show = \"a\";");
  EXPECT_EQ(manager->getUserspeed(), ShowManager::DEFAULT_USERSPEED);
  EXPECT_EQ(display.userspeed, 1.0);
  // Show a declares the property quit but no handler for it, so the call reaches the display
  // through the built-in code.
  run("ShowProperties.quit();");
  EXPECT_EQ(display.quits, 1) << log.text();
  // Both assignments stand in one statement: the 5 is set first and the switch that follows puts
  // it back to 3.
  run("ShowManager.userspeed = 5; ShowManager.show = \"b\";");
  EXPECT_EQ(manager->getUserspeed(), 3) << "back to Normal after a switch";
  EXPECT_EQ(display.userspeed, 1.0);
}

TEST_F(Shows, TheCurrentNameRunsNoHookAndTheStartUpHoldRefusesChanges) {
  writeTracingShow("a");
  writeTracingShow("b");
  makeManager();
  run("ShowManager.show = \"a\";");
  // The count is taken after the first load. Naming the same show again must add neither a
  // beforeLoad nor an onLoad line.
  size_t before = events().size();
  run("ShowManager.show = \"a\";");
  EXPECT_EQ(events().size(), before);

  manager->setStartupHold(true);
  run("ShowManager.show = \"b\";");
  EXPECT_TRUE(log.has("ShowManager", "set_show", LOG_ERROR, "Show change: 'a' -> 'b'")) << log.text();
  EXPECT_EQ(manager->getShowName(), "a");
  // The refusal comes before any hook runs, so show a does not even get its beforeLoad.
  EXPECT_EQ(events().size(), before);
  manager->setStartupHold(false);
  run("ShowManager.show = \"b\";");
  EXPECT_EQ(manager->getShowName(), "b");
}

TEST_F(Shows, ASwitchFromOnShowStepHappensAfterTheHookToTheLastName) {
  // The hook asks for b and then for c. The later request replaces the earlier one, and the print
  // after both still sees show a's title because nothing has been switched yet.
  writeShow("a",
            "function onShowStep() { ShowManager.show = \"b\"; ShowManager.show = \"c\";"
            " Simulator.print(show.name + \" still\"); }");
  writeTracingShow("b");
  writeTracingShow("c");
  makeManager();
  run("ShowManager.show = \"a\";");
  frame(1);
  EXPECT_EQ(manager->getShowName(), "c") << log.text();
  // No line of b appears, so b was never loaded on the way to c.
  EXPECT_EQ(events(), (Lines{"Title a still", "c onLoad"}));
  frame(2);
  EXPECT_EQ(events(), (Lines{"Title a still", "c onLoad", "c step"})) << "the new show's hook runs from the next frame";
}

TEST_F(Shows, ASwitchFromOnLoadOnlySetsThePreviousShow) {
  writeShow("a", "");
  writeShow("b", "function onLoad() { ShowManager.show = \"c\"; }");
  writeTracingShow("c");
  makeManager();
  // Both switches happen at once, the second one running b's onLoad, which names c while b is
  // still loading.
  run("ShowManager.show = \"a\"; ShowManager.show = \"b\";");
  EXPECT_EQ(manager->getShowName(), "b");
  // The request for c leaves its mark only here: the previous show becomes b, the show being
  // loaded, and c's hooks print nothing.
  EXPECT_EQ(manager->getPrevShow(), "b");
  EXPECT_EQ(events(), Lines{});
}

TEST_F(Shows, LoadingRunsItsStepsInOrderAndKeepsUnderscoreGlobals) {
  writeExpdef("e", "function onExpDefLoad() { Simulator.print(\"e loaded\"); }");
  writeShow("a",
            "global _n;\nglobal n;\n"
            "function onLoad() { _n = 5; n = 6; }\n"
            "function beforeLoad() { Simulator.print(\"a beforeLoad\"); }\n");
  // Both shows declare _n and n. Only the name with the underscore carries its value over, so b
  // sees _n as 5 and n as null. The 4 in the expected line is the default at the end of the
  // property type "d 0 9 4".
  writeShow("b",
            "global _n;\nglobal n;\n"
            "function onLoad() { Simulator.print(\"b onLoad \" + _n + \" \" + (n == null) + \" \" + ShowProperties.speed); }\n"
            "function ShowProperties_speed_set() { Simulator.print(\"speed \" + ShowProperties.speed); }\n",
            "property:\nid:speed\nname:Speed\ntype:d 0 9 4\n\n");
  // writeShow has no place for an expdef, so the line is inserted into the finished file just
  // ahead of the code section.
  std::string b = readFile(tmp / "resources/scripts/b.show");
  write("scripts/b.show", b.insert(b.find("code:"), "expdef:e\n"));
  makeManager();
  run("ShowManager.show = \"a\";");
  traceLists();
  run("ShowManager.show = \"b\";");
  // The outgoing show's beforeLoad comes first, then the unloading list, the experiment
  // definition, the new show's onLoad and last the changed list. There is no "speed 4" line:
  // setting a default does not call the property's handler, while the assignment below does.
  EXPECT_EQ(events(), (Lines{"a beforeLoad", "unloading -1", "e loaded", "b onLoad 5 1 4", "changed 0"})) << log.text();
  EXPECT_EQ(simulator->getParam().getString(simulator->getParam().findId("expdef")), "e");
  run("ShowProperties.speed = 7;");
  EXPECT_EQ(events().back(), "speed 7");
}

TEST_F(Shows, AMissingShowLeavesNoCodeAndStillReportsTheChange) {
  writeTracingShow("a");
  makeManager();
  run("ShowManager.show = \"a\";");
  traceLists();
  run("ShowManager.show = \"x\";");
  EXPECT_TRUE(log.has("ShowManager", "set_show", LOG_WARN, "Show definition 'x' not found")) << log.text();
  EXPECT_EQ(manager->getTitle(), "No show loaded");
  EXPECT_EQ(manager->getShowName(), "x");
  EXPECT_EQ(manager->getShowCode().getSource(), SString());
  // A frame after the failed load must not run show a's onShowStep, so no "a step" line may
  // follow.
  frame(1);
  EXPECT_EQ(events(), (Lines{"a onLoad", "a beforeLoad", "unloading -1", "changed 0"}));
}

TEST_F(Shows, ChangeHandlersTakeThePropertysOwnFunctionElseTheCommonOne) {
  // This show defines both handlers, and the expected lines hold no "common" for it: the
  // property's own function keeps the shared one from running.
  writeShow("own",
            "function ShowProperties_speed_set() { Simulator.print(\"own speed\"); }\n"
            "function ShowProperties_set() { Simulator.print(\"common\"); }\n",
            "property:\nid:speed\ntype:d\n\n");
  // The shared handler learns which property changed from _property_changed_id, which reads
  // "speed" here.
  writeShow("common", "function ShowProperties_set() { Simulator.print(\"common \" + ShowProperties._property_changed_id); }\n",
            "property:\nid:speed\ntype:d\n\n");
  makeManager();
  run("ShowManager.show = \"own\"; ShowProperties.speed = 1;");
  run("ShowManager.show = \"common\"; ShowProperties.speed = 2;");
  EXPECT_EQ(events(), (Lines{"own speed", "common speed"}));
}

// Shows a, b and c, automatic switching set from a script at time 10.
class SwitchingShows : public Shows {
 protected:
  void SetUp() override {
    Shows::SetUp();
    for (const char* name : {"a", "b", "c"}) writeShow(name, "");
    makeManager();
    // The expected orders and round lengths below rest on exactly three shows in the switch list,
    // so a different count ends the test at once.
    ASSERT_EQ(manager->getSwitchListSize(), 3);
  }
  void startSwitching(int mode) {
    // The clock is set before the script runs, so the first switch falls due at 10 and the next
    // ones at 110, 210 and so on.
    manager->setCurrentTime(10);
    run("ShowManager.switchtime = 100; ShowManager.switchmode = " + std::to_string(mode) + ";");
  }
  std::string at(double now) {
    frame(now);
    return manager->getShowName().c_str();
  }
};

TEST_F(SwitchingShows, SequenceSwitchesAtTheNextFrameThenEverySwitchTime) {
  startSwitching(ShowManager::SWITCH_SEQUENCE);
  EXPECT_EQ(at(10), "a");
  // The next switch is due at 10 + 100 = 110, so 109 is still too early.
  EXPECT_EQ(at(109), "a");
  EXPECT_EQ(at(110), "b");
  EXPECT_EQ(at(210), "c");
  EXPECT_EQ(at(310), "a");
  // A new switch time counts from the last switch, which lies long enough back.
  manager->setCurrentTime(320);
  // The last switch was at 310, so with the new time the next one was due at 315 and the frame at
  // 321 carries it out.
  run("ShowManager.switchtime = 5;");
  EXPECT_EQ(at(321), "b");
}

TEST_F(SwitchingShows, RandomShowsEachShowOnceBeforeAnyRepeats) {
  startSwitching(ShowManager::SWITCH_RANDOM);
  for (int round = 0; round < 20; round++) {
    std::set<std::string> seen;
    // Frames lie 100 apart, so each one switches: round 0 covers 10, 110 and 210, round 1 covers
    // 310, 410 and 510. The order within a round is random, so only the set of names is checked.
    for (int k = 0; k < 3; k++) seen.insert(at(10 + 100 * (3 * round + k)));
    EXPECT_EQ(seen.size(), 3u) << "round " << round;
  }
}

TEST_F(SwitchingShows, SequenceThenStopStopsEveryFrameAfterTheLastShow) {
  startSwitching(ShowManager::SWITCH_SEQUENCE_THEN_STOP);
  EXPECT_EQ(at(10), "a");
  EXPECT_EQ(at(110), "b");
  EXPECT_EQ(at(210), "c");
  EXPECT_EQ(display.stops, 0);
  EXPECT_EQ(at(310), "c");
  EXPECT_EQ(at(311), "c");
  EXPECT_EQ(at(900), "c");
  // One stop each for the frames at 310, 311 and 900. The frame at 311 shows that no further
  // switch time has to pass between two stops.
  EXPECT_EQ(display.stops, 3);
}

TEST_F(Shows, OnKeyGetsTheKeyCodeAndReportsWhetherItTookIt) {
  writeShow("a", "function onKey(k) { return k == 65; }");
  makeManager();
  run("ShowManager.show = \"a\";");
  for (int key : {65, 66}) {
    ExtValue result;
    int32_t sp = simulator->getVM().getStackPointer();
    // The return value tells only that the show defines onKey, so it is true for both keys.
    // Whether the key was taken is in the result: 1 for 65 and 0 for 66.
    EXPECT_TRUE(manager->runHook(ShowManager::ON_KEY, key, &result));
    EXPECT_EQ(result.getInt(), key == 65) << key;
    // The hook's argument and result must be off the machine's stack again, or it would grow with
    // each key.
    EXPECT_EQ(simulator->getVM().getStackPointer(), sp);
  }
  EXPECT_FALSE(manager->runHook(ShowManager::ON_RESIZE)) << "not defined by the show";
}

TEST_F(Shows, AShowCannotReloadItselfWhileItLoads) {
  writeShow("a", "function onLoad() { Simulator.print(\"a onLoad\"); show.reload(); }");
  makeManager();
  run("ShowManager.show = \"a\";");
  // A reload that went through would run onLoad again, which reloads again, without end. The
  // single line shows it was refused.
  EXPECT_EQ(events(), Lines{"a onLoad"});
  EXPECT_TRUE(log.has("ShowManager", "loadShow", LOG_ERROR)) << log.text();
}

TEST_F(Shows, TheTitleTableReadsJustTheTitleOfAShowFile) {
  writeShow("a", "function onLoad() {}", "property:\nid:speed\ntype:d\n\n");
  SString title;
  // The title table works directly on this one string, so reading the file fills it although the
  // file also holds code and a property.
  Param titles(ShowManager::getTitleTable(), &title);
  MutableParam unused;
  EXPECT_TRUE(readShowFile("scripts/a.show", titles, unused));
  EXPECT_EQ(title, "Title a");
}

}  // namespace
