// tests/cli/console_shell_test.cpp - the console's feeding of lines and its interrupt handler.
#include "cli/console_shell.h"

#include "cli/command_line_interface.h"
#include "cli/process_hooks.h"
#include "sim/simulator/simulator.h"
#include "tests/test_support.h"
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A simulator and a console interface whose code lives under its user code.
class ConsoleShell : public ::testing::Test {
 protected:
  // The simulator is initialised before the interface is tied to its machine and user code.
  // setConsole comes last, since from then on the text runner and the interrupt handler work on
  // both objects.
  void SetUp() override {
    simulator = std::make_unique<Simulator>();
    simulator->init();
    cli.vm = &simulator->getVM();
    cli.code.setParent(&simulator->getUserCode());
    setConsole(&cli, simulator.get());
  }
  // The console pointers and the parent link are cleared before the members are destroyed, so
  // nothing is left pointing to an object of a finished test.
  void TearDown() override {
    setConsole(nullptr, nullptr);
    cli.code.setParent(nullptr);
  }

  LogCapture log;
  std::unique_ptr<Simulator> simulator;
  CommandLineInterface cli;
};

// "partial" has no line end, so it is held back and comes out in front of the next 1. The last
// argument decides whether the text is cut into lines.
TEST_F(ConsoleShell, TextRunsAndItsCompleteOutputLinesArePrinted) {
  testing::internal::CaptureStdout();
  runConsoleText("CLI.println(1); CLI.print(\"partial\");", -1, false);
  runConsoleText("CLI.println(1);\nCLI.println(2);", -1, true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1\npartial1\n2\n");
  EXPECT_EQ(simulator->userCommandActive, 0);
}

// The held line "4+" is joined with "5);" from a later call, so the sum 9 appears only then.
TEST_F(ConsoleShell, SplitTextClosesAnEmptyLastLine) {
  testing::internal::CaptureStdout();
  runConsoleText("CLI.println(\"x\");\\\n", -1, true);  // the empty last line completes the joined text
  runConsoleText("CLI.println(4+\\", -1, false);          // one line, held until the next
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "x\n");
  testing::internal::CaptureStdout();
  runConsoleText("5);", -1, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "9\n");
}

// The interrupt only marks the stop as pending. The simulation still counts as running until the
// next step is finished, which also writes the log message.
TEST_F(ConsoleShell, InterruptStopsARunningSimulationAtTheEndOfItsStep) {
  simulator->start();
  onInterrupt(SIGINT);
  EXPECT_EQ(simulator->pendingStop.load(), 1);
  EXPECT_TRUE(simulator->running.isRunning());
  simulator->step();
  EXPECT_FALSE(simulator->running.isRunning());
  EXPECT_TRUE(log.has("Simulator", "doSingleStep", 0, "stopping simulation..."));
}

// Each EXPECT_EXIT runs its statement in a child process, so the signal does not end the test
// program. The three cases are an idle simulator, a running one whose stop was already requested,
// and no console at all.
TEST_F(ConsoleShell, InterruptEndsTheProgramWhenNothingRunsOrAStopIsPending) {
  EXPECT_EXIT(onInterrupt(SIGINT), testing::KilledBySignal(SIGINT), "");
  simulator->start();
  EXPECT_EQ(simulator->requestStop(false), 1);
  EXPECT_EXIT(onInterrupt(SIGINT), testing::KilledBySignal(SIGINT), "");
  setConsole(nullptr, nullptr);
  EXPECT_EXIT(onInterrupt(SIGINT), testing::KilledBySignal(SIGINT), "");
}

}  // namespace
