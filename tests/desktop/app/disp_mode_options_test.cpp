// tests/desktop/app/disp_mode_options_test.cpp - DispModeOptions: "app.config" read at load, rewritten at every change, the mode buttons told.
#include "desktop/app/disp_mode_options.h"

#include "desktop/gui/core/gui_services.h"
#include "foundation/files/app_filesystem.h"
#include "foundation/value/ext_value.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Runs DispModeOptions against an "app.config" in a temporary home folder. load takes vr_enabled
// and ar_enabled from the file's DispModeOptions section, and setting one through getParam()
// writes both back and calls modeButtonsChanged. The options are not handed the fixture's
// AppFilesystem, so its setup has to come before load, and TearDown restores what was there
// before.
class DispModeOptionsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    parseAppOptions(app, {"zylos", "-d" + home.path(), "-D" + resources.path()});
    app.setup();
  }
  void TearDown() override { app.restore(); }
  std::string path() const { return home.path() + "/app.config"; }
  // Gives an empty string when there is no file, so a missing rewrite shows up as a failed
  // comparison.
  std::string config() const {
    std::ifstream in(path());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before load reads it.
  void writeConfig(const std::string& text) const { std::ofstream(path()) << text; }

  TempDir home, resources;
  AppFilesystem app;
};

TEST_F(DispModeOptionsFile, LoadKeepsDefaultsForWhatTheFileLacks) {
  struct Case {
    const char* file;  // null: no file
    int32_t vr, ar;
  };
  // Both options default to 1. In the second row ar_enabled is absent and stays 1; in the last the
  // line stands under another section's name, so it does not count.
  const Case cases[] = {
      {nullptr, 1, 1},
      {"DispModeOptions:\nvr_enabled:0\n\n", 0, 1},
      {"DispModeOptions:\nar_enabled:0\nvr_enabled:0\n\n", 0, 0},
      {"Other:\nvr_enabled:0\n\n", 1, 1},
  };
  for (const Case& c : cases) {
    // Clears the previous row's file, so the first row and those after it start from a known
    // state. Removing a missing file is no error.
    std::filesystem::remove(path());
    if (c.file) writeConfig(c.file);
    DispModeOptions options;
    options.load();
    EXPECT_EQ(options.vr_enabled, c.vr) << (c.file ? c.file : "(none)");
    EXPECT_EQ(options.ar_enabled, c.ar) << (c.file ? c.file : "(none)");
  }
}

TEST_F(DispModeOptionsFile, EveryChangeRewritesTheFileAndTellsTheButtons) {
  DispModeOptions options;
  options.load();
  int told = 0;
  options.modeButtonsChanged = [&] { told++; };
  Param& param = options.getParam();
  param.setById("vr_enabled", ExtValue(int32_t(1)));
  EXPECT_EQ(config(), "DispModeOptions:\nvr_enabled:1\nar_enabled:1\n\n");
  EXPECT_EQ(told, 1);
  // With the file gone, its return can only come from the next set, although that one changes no
  // value.
  std::filesystem::remove(path());
  param.setById("vr_enabled", ExtValue(int32_t(1)));
  EXPECT_TRUE(std::filesystem::exists(path())) << "the same value still rewrites the file";
  param.setById("ar_enabled", ExtValue(int32_t(0)));
  EXPECT_EQ(config(), "DispModeOptions:\nvr_enabled:1\nar_enabled:0\n\n");
  // Three sets give three calls, the one with an unchanged value included.
  EXPECT_EQ(told, 3);
  // A second object has just the file to learn from, so this shows that the 0 can be read back.
  DispModeOptions reloaded;
  reloaded.load();
  EXPECT_EQ(reloaded.ar_enabled, 0);
}

TEST_F(DispModeOptionsFile, BothOptionsAreKeptOutOfMenus) {
  DispModeOptions options;
  options.load();
  // Property 0 is vr_enabled and property 1 is ar_enabled, the order in which the file lists them.
  EXPECT_NE(options.getParam().getFlags(0) & PARAM_UNLISTED, 0);
  EXPECT_NE(options.getParam().getFlags(1) & PARAM_UNLISTED, 0);
}

// Where VR runs (Vivarion) the gear's popup offers the VR button; the AR button has no platform.
TEST_F(DispModeOptionsFile, WithVRTheVROptionIsListedAndTheAROptionIsNot) {
  guiServices().vrAvailable = [] { return true; };
  DispModeOptions options;
  options.load();
  // The hook is shared by the process and is cleared at once. The flags are read after that, so
  // what it answered must be settled by the end of load.
  guiServices().vrAvailable = nullptr;
  EXPECT_EQ(options.getParam().getFlags(0) & PARAM_UNLISTED, 0);
  EXPECT_NE(options.getParam().getFlags(1) & PARAM_UNLISTED, 0);
}

}  // namespace
