// tests/desktop/app/app_lifecycle_test.cpp - the application built and deleted whole, its command lines, arguments and open-file hook.
#include "desktop/app/app_lifecycle.h"

#include "desktop/app/app_idle.h"
#include "cli/command_line_interface.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/render/font/font_size_registry.h"
#include "desktop/render/process_hooks.h"
#include "desktop/scriptgui/process_hooks.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include "script/classes/file_object.h"
#include "desktop/scriptgui/script_gui.h"
#include "foundation/containers/function_callback_node.h"
#include "shell/show_manager.h"
#include "sim/camera/tracking_camera.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/temp_dir.h"
#include "tests/shell/recording_display.h"
#include "tests/test_support.h"
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The application between appInit and appShutdown, with a home and a
// resources folder of its own (resources holds a VN.ini with an init()).
class Application : public ::testing::Test {
 protected:
  // The folders and VN.ini must exist before the start-up calls, which get their paths through -d
  // and -D. The whole sequence leaves the application running, with the ini script's init()
  // already executed.
  void SetUp() override {
    std::filesystem::create_directories(dir.path() + "/home");
    dir.write("res/VN.ini", "function init() { Simulator.print(\"init ran\"); }\n");
    args = {"app", "-d" + dir.path() + "/home", "-D" + dir.path() + "/res"};
    // The pointers lead into the strings of args, so args must not grow or change once argv is
    // filled. The closing null follows the convention of main's argv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    guiServices() = GUIServices();
    // The GUI's own early start-up (the fonts), without the application's logger over the capture.
    guiEarlyInit(static_cast<int>(args.size()), argv.data());
    installAppLifecycle();
    GUIScreen screen;
    screen.width = screen.height = 200;
    guiInit(screen, static_cast<int>(args.size()), argv.data());
    appSetupResources();
    appInit();
  }
  void TearDown() override {
    // Some tests shut the application down themselves, so this is then a second call in a row and
    // has to do no harm.
    appShutdown();
    guiServices() = GUIServices();
  }
  // What the command-line arguments print (after the program name).
  // quitStatus: -1 when the program goes on, else the exit status of "-q".
  std::string runArguments(std::vector<std::string> given, int* quitStatus = nullptr) {
    // The arguments get a program name in front because appRunArguments takes them in the shape of
    // main's. The vector is the function's own copy, so the pointers collected below stay valid
    // through the call.
    given.insert(given.begin(), "app");
    std::vector<char*> v;
    for (std::string& a : given) v.push_back(a.data());
    testing::internal::CaptureStdout();
    // Only standard output is captured here. Messages of Simulator.print are looked up in the log
    // instead, while CLI.println is what the returned text contains.
    const int result = appRunArguments(static_cast<int>(v.size()), v.data());
    if (quitStatus) *quitStatus = result;
    return testing::internal::GetCapturedStdout();
  }

  // The capture begins when the fixture is constructed, before SetUp, so it also holds what the
  // start-up logs, such as "init ran".
  LogCapture log;
  TempDir dir;
  std::vector<std::string> args;
  std::vector<char*> argv;
};

TEST_F(Application, EveryObjectExistsAndTheIniScriptsInitRan) {
  ASSERT_NE(appSimulator(), nullptr);
  ASSERT_NE(appCommandLine(), nullptr);
  ASSERT_NE(appShowManager(), nullptr);
  ASSERT_NE(appScriptGUI(), nullptr);
  EXPECT_EQ(ScriptGUI::current(), appScriptGUI());
  EXPECT_EQ(Simulator::getCurrent(), appSimulator());
  EXPECT_STREQ(appCommandLine()->code.name, "Command line interface");
  EXPECT_TRUE(log.has("Script", "Message", LOG_INFO, "init ran")) << log.text();
  EXPECT_EQ(guiServices().appOpenFile, appOpenFile);
  EXPECT_EQ(guiServices().appPause, appPause);
  EXPECT_NE(guiServices().playSoundClip, nullptr);
}

// Has the signature a FunctionCallbackNode calls: the first argument is the pointer given with the
// function, here an int to raise, and the action number is ignored.
void count(void* counter, intptr_t) { ++*static_cast<int*>(counter); }

TEST_F(Application, QuitFiresFirstInShutdownAndStartedLastInAStartAgain) {
  int started = 0, quits = 0;
  CallbackNode* startedNode = appLifeCycle().started.add(new FunctionCallbackNode(count, &started));
  // The application must still be whole when quit fires, so the callback itself checks that the
  // script GUI exists; after appShutdown returns it would be too late to tell.
  CallbackNode* quitNode = appLifeCycle().quit.add(new FunctionCallbackNode(
      [](void* counter, intptr_t) {
        EXPECT_NE(appScriptGUI(), nullptr) << "before anything is deleted";
        count(counter, 0);
      },
      &quits));
  appShutdown();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(appSimulator(), nullptr);
  EXPECT_EQ(ScriptGUI::current(), nullptr);
  // The fixture's own start came before the node was added, so it does not count. Both nodes stay
  // registered through the shutdown, which lets the second appInit raise started to 1.
  EXPECT_EQ(started, 0);
  testing::internal::CaptureStdout();
  appSetupResources();
  appInit();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(started, 1);
  EXPECT_NE(appSimulator(), nullptr);
  // The nodes point at counters on this test's stack, and TearDown shuts the application down once
  // more. They have to be removed before the counters go out of scope.
  appLifeCycle().started.remove(startedNode);
  appLifeCycle().quit.remove(quitNode);
}

TEST_F(Application, TheScriptGUIsFontsAreSizedOnceForEveryStartOfTheGUI) {
  testing::internal::CaptureStdout();
  // SetUp has already run this once, so it is the second registration of the same fonts. Each slot
  // must still be found exactly once in the registry, not twice.
  appSetupResources();  // as the GUI's next start-up would
  testing::internal::GetCapturedStdout();
  struct Expected {
    SGFont** slot;
    float sizeCm;
    bool bold, outline;
  };
  const Expected expected[] = {
      {&defaultGuiFont, 0.28f, false, false},
      {&scriptGUIFonts[SCRIPT_GUI_SMALL], 0.22f, false, false},
      {&scriptGUIFonts[SCRIPT_GUI_SMALL_BOLD], 0.22f, true, false},
      {&scriptGUIFonts[SCRIPT_GUI_BOLD], 0.28f, true, false},
      {&scriptGUIFonts[SCRIPT_GUI_BIG], 0.32f, true, false},
      {&scriptGUIFonts[SCRIPT_GUI_OUTLINE], 0.28f, false, true},
  };
  for (const Expected& e : expected) {
    int found = 0;
    for (const FontSizeEntry& entry : FontSizeRegistry::entries()) {
      // Entries are matched by the address of the font pointer they fill, not by the font, so the
      // check does not depend on which fonts are loaded at the moment.
      if (entry.fontSlot != e.slot) continue;
      found++;
      EXPECT_FLOAT_EQ(entry.sizeCm, e.sizeCm);
      EXPECT_EQ(entry.bold, e.bold);
      EXPECT_EQ(entry.outline, e.outline);
    }
    EXPECT_EQ(found, 1) << "slot " << (e.slot - scriptGUIFonts);
  }
}

TEST_F(Application, ScriptObjectsOfTheScreenAndTheSceneAreReachableFromACommandLine) {
  VMCode& code = appCommandLine()->code;
  for (const char* name : {"GUI", "Obj3D", "Matrix", "Material", "Rectangle", "Transform", "GUIContext",
                           "ShowManager", "ShowProperties", "RowFormat", "CreatureSelection", "DynaChart",
                           "DynaChart2D", "Window", "Simulator", "NeuroDiagram", "CreatureCharts",
                           "SimStatsCharts", "Sharing", "GLDisplay"}) {
    // findObject takes the length of the name separately and reports through readOnly; the test
    // needs only the returned object.
    int readOnly = 0;
    EXPECT_NE(code.findObject(name, static_cast<int>(std::strlen(name)), &readOnly), nullptr) << name;
  }
}

TEST_F(Application, URLCallsWithACallbackRunInTheBackgroundOnlyWhileTheApplicationLives) {
  EXPECT_NE(FileObject::getClassObject().asyncURLCaller, nullptr);
  appShutdown();
  EXPECT_EQ(FileObject::getClassObject().asyncURLCaller, nullptr) << "no call may reach the deleted script GUI";
}

TEST_F(Application, EachFrameStepsTheSimulatorAsTheDisplaySays) {
  // Starting and setting simsteps happens before the first frame, so the two frames below account
  // for all steps: 2 x 3 = 6.
  runArguments({"Simulator.start(); GLDisplay.simsteps = 3;"});
  appIdle();
  appIdle();
  EXPECT_EQ(runArguments({"CLI.println(\"steps \" + Simulator.stepNumber);"}), "steps 6\n") << log.text();
}

TEST_F(Application, ScriptObjectsMadeInWorld3DHangInTheScene) {
  // The object is found again by name through world3d, which shows that add put it into the tree
  // the display exposes and not just into the variable o.
  EXPECT_EQ(runArguments({"var o = Obj3D.newEmpty(); o.name = \"mine\"; GLDisplay.world3d.add(o);"
                          "CLI.println(GLDisplay.world3d.get(\"mine\").name);"}),
            "mine\n")
      << log.text();
}

TEST_F(Application, TheSharePagesButtonsReachTheStoreOnlyWhileTheApplicationLives) {
  ASSERT_NE(guiServices().sharePageButton, nullptr);
  guiServices().sharePageButton(0);  // no button of the page: nothing happens
  appShutdown();
  EXPECT_EQ(guiServices().sharePageButton, nullptr);
}

TEST_F(Application, ArgumentsRunInOrderAndQuitStopsThem) {
  dir.write("file.zs", "Simulator.print(\"file one\");\nSimulator.print(\"file two\");");
  int quitStatus = -1;
  // The unknown "-x" is passed over, "-f25" is read as a number and not as a file name, and "-q"
  // ends the run before the last script. So the log gets "a" and the two lines of the file, but no
  // "b".
  runArguments({"Simulator.print(\"a\");", "-x", "-f25", "-f" + dir.path() + "/file.zs", "-q",
                "Simulator.print(\"b\");"},
               &quitStatus);
  EXPECT_EQ(quitStatus, 0);
  std::vector<std::string> messages;
  for (const LogCapture::Entry& e : log.entries())
    if (e.object == "Script") messages.push_back(e.text);
  EXPECT_EQ(messages, (std::vector<std::string>{"init ran", "a", "file one", "file two"}));
  EXPECT_FALSE(log.has("ZylosVandor", "loadSString", LOG_WARN, "25")) << "-f25 is the frame option";
  // Without "-q" the result is -1 even though the file cannot be loaded; the failure shows only as
  // a warning in the log.
  runArguments({"-f" + dir.path() + "/missing.zs"}, &quitStatus);
  EXPECT_EQ(quitStatus, -1);
  EXPECT_TRUE(log.has("ZylosVandor", "loadSString", LOG_WARN, "missing.zs")) << log.text();
}

// A script error before "-q" is the exit status; a warning is not, and neither is an error without "-q".
TEST_F(Application, AScriptErrorBeforeQuitMakesTheExitStatusOne) {
  dir.write("broken.zs", "var x = ;");
  struct Case {
    std::vector<std::string> arguments;
    int quitStatus;
  };
  // The missing file gives status 0 because it logs a warning, not an error. With "-q" in front
  // the broken source is never run, so that is 0 as well.
  const Case cases[] = {
      {{"var x = ;", "-q"}, 1},
      {{"-f" + dir.path() + "/broken.zs", "-q"}, 1},
      {{"Simulator.print(\"fine\");", "-q"}, 0},
      {{"-f" + dir.path() + "/missing.zs", "-q"}, 0},
      {{"-q", "var x = ;"}, 0},
      {{"var x = ;"}, -1},
  };
  // All cases share one application and one log. The errors of the first two must not count in the
  // third, so only errors raised during the same appRunArguments call may decide its status.
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a status that was never written would fail the
    // comparison.
    int quitStatus = -2;
    runArguments(c.arguments, &quitStatus);
    EXPECT_EQ(quitStatus, c.quitStatus) << c.arguments.front();
  }
  EXPECT_GT(log.getErrorCount(), 0) << "the errors still reach the log below";
}

TEST_F(Application, ACommandLinePrintsTheInterfacesOutputLines) {
  const std::string out = runArguments({"CLI.println(\"line one\"); CLI.println(\"line two\");"});
  EXPECT_EQ(out, "line one\nline two\n");
}

TEST_F(Application, AnOpenedFileIsTheShowsOpenfilenameBeforeItsHookRuns) {
  // The show manager's own code speaks to the display object.
  RecordingDisplay display;
  // The display lives on the stack while the interface's code only refers to its param. It is
  // taken out again at the end of the test, before the display is destroyed.
  appCommandLine()->code.addObject(&display.param);
  ShowManager& shows = *appShowManager();
  shows.getShowCode().setSource(
      "function onAppOpenFile() { Simulator.print(\"open \" + ShowManager.openfilename); }");
  // Two files in a row show that the name is set anew before each run of the hook; a name set too
  // late would log the previous file the second time.
  appOpenFile("first.txt");
  appOpenFile("second.txt");
  std::vector<std::string> opened;
  // rfind with position 0 can match only at the start of the text, so this is a prefix test.
  for (const LogCapture::Entry& e : log.entries())
    if (e.text.rfind("open ", 0) == 0) opened.push_back(e.text);
  EXPECT_EQ(opened, (std::vector<std::string>{"open first.txt", "open second.txt"})) << log.text();
  appCommandLine()->code.removeObject(&display.param);
}

TEST_F(Application, TheSecondBannerLineFollowsTheVersionOnTheSameLine) {
  testing::internal::CaptureStdout();
  appSetupResources();
  const std::string out = testing::internal::GetCapturedStdout();
  // The comparison is exact, so it also fails on a line break between the version and the second
  // part, or on a missing one at the end.
  EXPECT_EQ(out, "Zylotica Animora 5.0rc22 - evolving virtual creatures in 3D\n");
}

TEST_F(Application, TheVisualStyleIsAScriptObjectOfTheCommandLine) {
  EXPECT_EQ(runArguments({"VisualStyle.style = \"plain\"; CLI.println(VisualStyle.style);"}), "plain\n")
      << log.text();
}

TEST_F(Application, ASelectionChangeRunsTheShowsHookOnTheNextFrameOnly) {
  appShowManager()->getShowCode().setSource("function onSelectionChange() { Simulator.print(\"selection\"); }");
  // Counts by adding the result of each comparison, 1 or 0. Called repeatedly, it gives the runs
  // since the start of the test, not since the last call.
  auto hookRuns = [this] {
    int n = 0;
    for (const LogCapture::Entry& e : log.entries()) n += e.text == "selection";
    return n;
  };
  appIdle();
  EXPECT_EQ(hookRuns(), 0);
  runArguments({"CreatureSelection.clear();"});
  EXPECT_EQ(hookRuns(), 0) << "not before the frame";
  // The first frame consumes the note of the change and the second finds none, so two frames give
  // a single run of the hook.
  appIdle();
  appIdle();
  EXPECT_EQ(hookRuns(), 1) << log.text();
  appShutdown();
  appNoteSelectionChanged();  // a stale note must not reach a deleted show manager
  appIdle();
}

TEST_F(Application, TheCameraDragScaleFollowsTheScreen) {
  ASSERT_NE(appFrameObjects().camera, nullptr);
  struct Case {
    int width, height;
    double scale;
  };
  // 800 x 400 is four times as wide and twice as high as 200 x 200, and the expected scale 3 lies
  // midway between. Neither side alone gives it, so both have to enter the calculation.
  for (const Case& c : {Case{800, 400, 3.0}, Case{200, 200, 1.0}}) {
    GUIScreen screen;
    screen.width = c.width;
    screen.height = c.height;
    guiApplyResize(screen);
    EXPECT_DOUBLE_EQ(appFrameObjects().camera->mouseScale, c.scale) << c.width << "x" << c.height;
  }
}

TEST_F(Application, TheShowIsMarkedStartedUntilAnOpenedFileHasAHook) {
  ShowManager& shows = *appShowManager();
  EXPECT_TRUE(shows.isStartupHold());
  appOpenFile("no-hook.txt");
  EXPECT_TRUE(shows.isStartupHold()) << "no hook: nothing starts";
  // The hold ends only if the show has a handler for the opened file. The source is replaced in
  // the running show, and the next appOpenFile already uses the new function.
  shows.getShowCode().setSource("function onAppOpenFile() { Simulator.print(\"opened\"); }");
  appOpenFile("hook.txt");
  EXPECT_FALSE(shows.isStartupHold());
  EXPECT_TRUE(log.has("Script", "Message", LOG_INFO, "opened")) << log.text();
}

}  // namespace
