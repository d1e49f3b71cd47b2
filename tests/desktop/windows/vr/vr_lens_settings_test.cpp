// tests/desktop/windows/vr/vr_lens_settings_test.cpp - the settings text, its parsing and the "vr.config" file.
#include "desktop/windows/vr/vr_config.h"

#include "foundation/files/stdio_files.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Checks that lens settings turn into text, parse back and survive a trip through "vr.config". A
// list of named references points into a settings object, so the text is written from its fields
// and parsing writes straight into them. The file tests add the "v1:" beginning and work in a
// directory of their own. The default text below is shared by the text test and the file test, and
// fixes both the names and their order.
const char* const DEFAULT_TEXT = "fov=90,lens_k0=0.15,lens_k1=0.15,zoom=1.15,sep=150,eyedist=5,crop_x=1,crop_y=1,";

TEST(VRLensSettings, DefaultsAsText) {
  VRLensSettings s;
  EXPECT_EQ(settingsText(lensSettingsRefs(s)), DEFAULT_TEXT);
}

TEST(VRLensSettings, Parsing) {
  struct Case { const char* text; bool ok; float fov, zoom, sep; const char* note; };
  const Case cases[] = {
      {"fov=60,zoom=1.2,sep=100,", true, 60, 1.2f, 100, "all apply"},
      {"fov=60,zoom=1.2", true, 60, 1.15f, 150, "last pair without comma ignored"},
      {"fov=60,bogus=3,sep=100,", false, 60, 1.15f, 100, "unknown name: false, others apply"},
      {"fov=0,zoom=9,sep=-4,", true, 30, 1.6f, 0, "clamped to slider ranges"},
      {"fov=abc,zoom=,sep=1e999,", true, 90, 1.15f, 150, "non-numbers keep defaults"},
      {"", true, 90, 1.15f, 150, "empty"},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case, so a value that was not applied shows up as its default.
    VRLensSettings s;
    std::vector<NVRef> refs = lensSettingsRefs(s);
    EXPECT_EQ(parseSettings(refs, c.text), c.ok) << c.note;
    EXPECT_FLOAT_EQ(s.fov, c.fov) << c.note;
    EXPECT_FLOAT_EQ(s.zoom, c.zoom) << c.note;
    EXPECT_FLOAT_EQ(s.sep, c.sep) << c.note;
  }
}

TEST(NVRef, IntAndTextRoundTrip) {
  int i = 0;
  std::string t;
  NVRef a("n", &i), b("t", &t);
  EXPECT_TRUE(a.set("42"));
  EXPECT_EQ(a.value(), "42");
  // The text itself contains an equals sign and has to come back whole.
  EXPECT_TRUE(b.set("x=y"));
  EXPECT_EQ(b.value(), "x=y");
}

// Runs in a fresh current directory with the plain files installed as the application's file system.
struct VRConfigFile : ::testing::Test {
  std::filesystem::path dir, saved;
  VirtFileSystem* previous = nullptr;
  StdioFileSystem plain;
  void SetUp() override {
    saved = std::filesystem::current_path();
    // The process number keeps test processes running side by side out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("vrconfig_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    previous = VirtFILE::vfs;
    VirtFILE::selectFileSystem(&plain);
  }
  void TearDown() override {
    // The file system installed in SetUp() is a member of this fixture, so the earlier one is put
    // back before it is destroyed.
    VirtFILE::selectFileSystem(previous);
    // Leaves the directory before it is deleted.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(dir);
  }
};

TEST_F(VRConfigFile, SavedDefaultsAreTheKnownTextAndLoadBack) {
  VRLensSettings s;
  ASSERT_TRUE(saveVRConfig(settingsText(lensSettingsRefs(s))));
  std::string data;
  ASSERT_TRUE(readCompleteFile("vr.config", data, false));
  EXPECT_EQ(data, std::string("v1:") + DEFAULT_TEXT);
  ASSERT_TRUE(writeCompleteFile("vr.config", std::string("v1:fov=70,eyedist=6,"), false));
  applyVRConfig(s);
  EXPECT_FLOAT_EQ(s.fov, 70);
  EXPECT_FLOAT_EQ(s.eyedist, 6);
}

TEST_F(VRConfigFile, OtherBeginningChangesNothingAndNoFileGivesDefaults) {
  VRLensSettings s;
  // Neither the default 90 nor the file's 70, so the two outcomes below can be told apart: 50
  // stays for an unknown beginning, 90 comes back for a missing file.
  s.fov = 50;
  ASSERT_TRUE(writeCompleteFile("vr.config", std::string("v2:fov=70,"), false));
  applyVRConfig(s);
  EXPECT_FLOAT_EQ(s.fov, 50);
  std::filesystem::remove("vr.config");
  applyVRConfig(s);
  EXPECT_FLOAT_EQ(s.fov, 90);
}

}  // namespace
