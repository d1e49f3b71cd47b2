// tests/desktop/scriptgui/script_url_calls_test.cpp - File.callURL with a callback: fetched by the worker, answered on the main thread.
#include "desktop/scriptgui/script_url_calls.h"

#include "desktop/base/task_queues.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/scriptgui/script_gui.h"
#include "foundation/log/log.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"
#include "tests/desktop/base/task_test_support.h"
#include "tests/script/loopback_http_server.h"
#include "tests/shell/recording_display.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A show whose callback prints what it got, and whether it ran as show code.
class ScriptURLCallsTest : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    ASSERT_TRUE(server.started());
    write("scripts/s.show",
          "show:\nname:S\ncode:~\n"
          "function got(d) { Simulator.print(\"\" + d[\"ok\"] + \" \" + d[\"status\"] + \" \" + d[\"content\"]); }\n"
          "function fetch(url, post) { Simulator.print(\"returned \" + File.callURL(url, post, function got)); }\n"
          "~\n\n");
    makeSimulator();
    commandCode.setParent(&simulator->getUserCode());
    commandCode.addObject(&display.param);
    manager = std::make_unique<ShowManager>(*simulator, &commandCode, simulator->getVM());
    gui = std::make_unique<ScriptGUI>(simulator->getVM(), *manager, simulator.get(), nullptr, nullptr, nullptr, nullptr);
    // The caller is built on the GUI and the manager, so it is made after them and released before
    // them in TearDown.
    calls = std::make_unique<ScriptURLCalls>(*gui, *manager);
    manager->switchTo(SString("s"));
    // With a single worker, requests are handled one after another, which makes the order of the
    // answers predictable.
    backgroundQueueProcessor().start(1);
  }
  void TearDown() override {
    // The worker stops before the objects go, so no background task runs during their destruction.
    backgroundQueueProcessor().stop();
    calls.reset();
    gui.reset();
    manager.reset();
    commandCode.setParent(nullptr);
    guiClearCalls();
  }

  // The address is put in quotes, but post is pasted in as script source: "42" arrives as a
  // number, and the default arrives as null.
  void call(const std::string& url, const char* post = "null") {
    const std::string statement = "fetch(\"" + url + "\", " + post + ");";
    VMCode line(&manager->getShowCode(), SString(statement.c_str()));
    simulator->getVM().invoke(&line);
  }
  std::vector<std::string> printed() {
    std::vector<std::string> lines;
    // The log is read from its start on each call and is not emptied, so later expectations repeat
    // the earlier lines.
    for (const auto& entry : log.entries())
      if (entry.object == "Script") lines.push_back(entry.text);
    return lines;
  }

  RecordingDisplay display;
  LoopbackHttpServer server;
  MainThreadDrainer drainer;
  VMCode commandCode;
  std::unique_ptr<ShowManager> manager;
  std::unique_ptr<ScriptGUI> gui;
  std::unique_ptr<ScriptURLCalls> calls;
};

TEST_F(ScriptURLCallsTest, TheCallReturnsNullAndTheCallbackGetsTheResultLater) {
  RefusingPort closed;
  call(server.url("/hello"));
  call(server.url("/echo"), "42");
  call(closed.url("/hello"));
  EXPECT_EQ(printed(), (std::vector<std::string>{"returned null", "returned null", "returned null"}))
      << "nothing is answered before the main thread drains its queue";
  // The three answers wait as tasks for the main thread, and the callbacks run while these are
  // drained.
  ASSERT_TRUE(drainer.runTasks(3));
  EXPECT_EQ(printed(), (std::vector<std::string>{"returned null", "returned null", "returned null",
                                                 "1 200 hello, world", "1 200 42", "0 -1 invalid"}))
      << "one worker answers in order; a number is posted as its text; a failure still calls back";
  auto requests = server.requests();
  // The refused connection never reached this server, so two of the three calls are seen. A null
  // post makes a GET, and a value makes a POST.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].body, "42");
}

TEST_F(ScriptURLCallsTest, ResultsOfAnEarlierScriptGenerationAreDropped) {
  call(server.url("/hello"));
  // This changes the download generation while the first request is outstanding. Its task still
  // arrives, so two tasks are drained below, but one answer is printed.
  gui->clearTimers();  // the show reloads
  call(server.url("/hello"));
  ASSERT_TRUE(drainer.runTasks(2));
  EXPECT_EQ(printed(), (std::vector<std::string>{"returned null", "returned null", "1 200 hello, world"}));
}

TEST_F(ScriptURLCallsTest, ARequestOutlivingTheCallerObjectIsDroppedAndTheCallerUninstalls) {
  call(server.url("/hello"));
  // The request is still under way when its caller is destroyed. The task that comes back must
  // notice this and call nothing.
  calls.reset();
  ASSERT_TRUE(drainer.runTasks(1));
  EXPECT_EQ(printed(), (std::vector<std::string>{"returned null"}));
  // Destroying the caller also removed its hook, so a call with a callback is now refused with a
  // logged error.
  call(server.url("/hello"));
  EXPECT_TRUE(log.has("FileObject", "callURL", LOG_ERROR, "Asynchronous call not supported"));
}

}  // namespace
