// tests/desktop/app/running_app.h - RunningApp, the whole application started by the GUI on a screen of a test's size, with home and resources folders of its own.
#pragma once

#include "desktop/app/app_lifecycle.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class RunningApp {
 public:
  // Starts the application over dir/home and dir/res (made here; fill res
  // before) with the command lines given, and draws until the start-up has
  // ended; `install` runs right after the lifecycle is installed. False when
  // the start-up did not end.
  bool start(const std::string& dir, int width, int height, const std::function<void()>& install = {},
             const std::vector<std::string>& commandLines = {}) {
    std::filesystem::create_directories(dir + "/home");
    std::filesystem::create_directories(dir + "/res");
    args = {"app", "-d" + dir + "/home", "-D" + dir + "/res"};
    args.insert(args.end(), commandLines.begin(), commandLines.end());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    guiServices() = GUIServices();
    installAppLifecycle();
    if (install) install();
    guiEarlyInit(int(args.size()), argv.data());
    GUIScreen s;
    s.width = width;
    s.height = height;
    s.dpi = 96;
    guiInit(s, int(args.size()), argv.data());
    started = true;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 6 && guiStartupState() != 0; i++) guiRender();
    testing::internal::GetCapturedStdout();
    return guiStartupState() == 0;
  }
  ~RunningApp() {
    if (!started) return;
    testing::internal::CaptureStdout();
    guiShutdown();
    testing::internal::GetCapturedStdout();
    guiServices() = GUIServices();
  }

 private:
  bool started = false;
  std::vector<std::string> args;
  std::vector<char*> argv;
};
