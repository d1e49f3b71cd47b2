// tests/desktop/windows/vivarion_window_test.cpp - Vivarion left running until the window system asks its window to close.
#include "tests/desktop/app/linux/animora_child.h"
#include "tests/foundation/temp_dir.h"
#include "tests/program_runner.h"
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
// After gtest: Xlib defines None.
#include "tests/desktop/windows/x_window_control.h"

namespace {

TEST(VivarionWindow, ClosingTheWindowEndsTheRunWithStatusZero) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  TempDir dir;
  const std::string home = dir.path() + "/home", res = dir.path() + "/res", out = dir.path() + "/stdout.txt";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(res);
  const char* title = "Vivarion close test";
  const pid_t child = startAnimoraChild(
      {VIVARION_PATH, "-d" + home, "-D" + res, std::string("-t") + title, "Simulator.print(\"ready\");"}, out);
  ASSERT_GT(child, 0);
  int status = 0;
  bool exited = false;
  // Only a guard against a hang; the run takes a few seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!exited && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (readWholeFile(out).find("Script.Message: ready") != std::string::npos)
      if (Window window = findWindow(display, title)) askToClose(display, window);
    exited = waitpid(child, &status, WNOHANG) == child;
  }
  if (!exited) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  XCloseDisplay(display);
  ASSERT_TRUE(exited) << readWholeFile(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << readWholeFile(out);
}

// The program may destroy its window between a listing and a close request
// sent to it (after an earlier request): Xlib's default handler ended the test there.
TEST(VivarionWindow, AskingAWindowThatIsGoneToCloseIsNoError) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XSync(display, False);
  XDestroyWindow(display, window);
  XSync(display, False);
  askToClose(display, window);
  XCloseDisplay(display);
}

}  // namespace
