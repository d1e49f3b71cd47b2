// tests/desktop/windows/windows_directories_test.cpp - the portable and the per-user choice of the data directories.
#include "desktop/windows/windows_directories.h"

#include "desktop/windows/platform/win32_text.h"
#include "tests/foundation/scoped_environment_variable.h"
#include "tests/foundation/temp_dir.h"
#include <gtest/gtest.h>
#include <filesystem>

namespace {

std::string windowsForm(const std::string& posix) { return win32::wideToUtf8(win32::windowsPath(posix)); }

// An executable folder "exe" in a temporary folder whose user's home is "user".
class DirectoryChoice : public testing::Test {
 protected:
  TempDir tmp;
  ScopedEnvironmentVariable home{"HOME", tmp / "user"};
  ScopedEnvironmentVariable xdg{"XDG_CONFIG_HOME", tmp / "no-config"};
  std::string exe = windowsForm(tmp / "exe");
  std::string userData = windowsForm(tmp / "user") + "\\Zylotica\\data";
};

TEST_F(DirectoryChoice, AWritableDataBesideTheExecutableIsBothDirectories) {
  std::filesystem::create_directories(tmp / "exe/data");
  const WindowsDirectories d = chooseWindowsDirectories(exe);
  EXPECT_EQ(d.home, exe + "\\data");
  EXPECT_EQ(d.resources, exe + "\\data");
}

TEST_F(DirectoryChoice, OtherwiseHomeIsInDocumentsAndResourcesStayBesideTheExecutable) {
  std::filesystem::create_directories(tmp / "exe");
  struct Case {
    const char* note;
    void (*prepare)(const TempDir& tmp);
  };
  const Case cases[] = {
      {"no data folder", [](const TempDir&) {}},
      // The probe's name taken by a folder: data is read-only, even for root.
      {"a read-only data folder",
       [](const TempDir& t) { std::filesystem::create_directories(t / "exe/data/test_file.write"); }},
      {"data is a file", [](const TempDir& t) { t.write("exe/data", "x"); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(tmp / "exe/data");
    c.prepare(tmp);
    const WindowsDirectories d = chooseWindowsDirectories(exe);
    EXPECT_EQ(d.home, userData) << c.note;
    EXPECT_EQ(d.resources, exe + "\\data") << c.note;
  }
}

TEST_F(DirectoryChoice, WithoutAnExecutableFolderThePortableChoiceIsSkipped) {
  // "\data" would name the root's data folder; it is never examined.
  const WindowsDirectories d = chooseWindowsDirectories("");
  EXPECT_EQ(d.home, userData);
  EXPECT_EQ(d.resources, "\\data");
}

TEST_F(DirectoryChoice, TheRunningProgramsChoiceUsesThisMachinesSeparators) {
  std::string home, resources;
  chooseRunningProgramDirectories(home, resources);
  EXPECT_EQ(home.find('\\'), std::string::npos) << home;
  EXPECT_EQ(resources.find('\\'), std::string::npos) << resources;
  EXPECT_EQ(resources.substr(resources.size() - 5), "/data");
}

}  // namespace
