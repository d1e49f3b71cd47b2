// tests/desktop/windows/windows_paths_test.cpp - the edition's path helpers on temporary folders.
#include "desktop/windows/windows_paths.h"

#include "desktop/windows/platform/win32_text.h"
#include "foundation/platform/process_paths.h"
#include "tests/foundation/scoped_environment_variable.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>

namespace {

// The Windows form of a POSIX path, in UTF-8.
std::string windowsForm(const std::string& posix) { return win32::wideToUtf8(win32::windowsPath(posix)); }

TEST(WindowsPaths, TheExecutableAndItsFolderAreWindowsPaths) {
  const std::string posix = getExecutablePath();
  EXPECT_EQ(windows::getExecutablePath(), windowsForm(posix));
  EXPECT_EQ(windows::getExecutableDir(), windowsForm(std::filesystem::path(posix).parent_path().string()));
}

TEST(WindowsPaths, TheUserDataFolderIsInDocuments) {
  TempDir tmp;
  ScopedEnvironmentVariable home("HOME", tmp / "user");
  ScopedEnvironmentVariable xdg("XDG_CONFIG_HOME", tmp / "no-config");
  EXPECT_EQ(windows::getDocumentsDir(), win32::windowsPath(tmp / "user"));
  EXPECT_EQ(windows::getUserDataDir(), windowsForm(tmp / "user") + "\\Zylotica");
}

TEST(WindowsPaths, WideningKeepsEachByteValue) {
  EXPECT_EQ(windows::widenAscii("rb+"), u"rb+");
  EXPECT_EQ(windows::widenAscii("https://x.example/?a=1&b"), u"https://x.example/?a=1&b");
  EXPECT_EQ(windows::widenAscii(""), u"");
}

TEST(WindowsPaths, AUtf8NameIsCreatedUnderExactlyThatName) {
  TempDir tmp;
  const std::string name = "cr\xC3\xA9" "ature \xE2\x80\x93 \xF0\x9F\x90\xA2.gen";
  std::FILE* file = windows::fopenUtf8((windowsForm(tmp.path()) + "\\" + name).c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{name});
  EXPECT_TRUE(windows::platformFileExists((windowsForm(tmp.path()) + "\\" + name).c_str()));
  EXPECT_FALSE(windows::platformFileExists((windowsForm(tmp.path()) + "\\other.gen").c_str()));
  EXPECT_EQ(windows::fopenUtf8(nullptr, "r"), nullptr);
}

// The current directory is the temporary folder for the test's life.
class InFolder : public testing::Test {
 protected:
  void SetUp() override {
    saved = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
  }
  void TearDown() override { std::filesystem::current_path(saved); }
  TempDir tmp;
  std::filesystem::path saved;
};

TEST_F(InFolder, ADirectoryExistsAndIsWritableWhenItsProbeCanBeMade) {
  tmp.write("plain/keep.txt", "x");
  tmp.write("a file", "x");
  // A probe name taken by a folder cannot be written: the folder counts as read-only, for root too.
  std::filesystem::create_directories(tmp / "locked/test_file.write");
  struct Case {
    std::string path;
    bool plain, writable;
    const char* note;
  };
  const Case cases[] = {
      {"", true, true, "empty: the current directory"},
      {".", true, true, "the current directory"},
      {windowsForm(tmp / "plain"), true, true, "a folder"},
      {"plain", true, true, "relative to the current directory"},
      {windowsForm(tmp / "a file"), false, false, "a file is no directory, even with the flag"},
      {windowsForm(tmp / "missing"), false, false, "missing"},
      {windowsForm(tmp / "locked"), true, false, "a probe that cannot be created"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windows::platformDirExists(c.path.c_str(), false), c.plain) << c.note;
    EXPECT_EQ(windows::platformDirExists(c.path.c_str(), true), c.writable) << c.note;
  }
  EXPECT_FALSE(std::filesystem::exists(tmp / "test_file.write")) << "the probe is removed again";
  EXPECT_FALSE(std::filesystem::exists(tmp / "plain/test_file.write"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "plain/keep.txt"));
}

TEST_F(InFolder, AStaleProbeIsReplacedAndRemoved) {
  tmp.write("d/test_file.write", "left over");
  EXPECT_TRUE(windows::platformDirExists(windowsForm(tmp / "d").c_str(), true));
  EXPECT_FALSE(std::filesystem::exists(tmp / "d/test_file.write"));
}

}  // namespace
