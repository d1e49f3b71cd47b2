// tests/foundation/files/virt_file_system_test.cpp - tests of the global open calls and the default directory creation.
#include "foundation/files/virt_file_system.h"

// Before virt_file.h: its fflush(VirtFILE*) makes gtest's fflush(NULL) ambiguous.
#include <gtest/gtest.h>

#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "tests/foundation/temp_dir.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

TEST(VirtFileSystem, GlobalCallsFailSoftlyWithoutFileSystem) {
  VirtFileSystem* saved = VirtFILE::vfs;
  VirtFILE::selectFileSystem(nullptr);
  EXPECT_EQ(Vfopen("/", "r"), nullptr);
  EXPECT_FALSE(Vfexists("/"));
  EXPECT_EQ(Vopendir("/"), nullptr);
  EXPECT_FALSE(Vmkdir("x"));
  EXPECT_FALSE(Vmkdirs("x"));
  EXPECT_FALSE(Vdirexists("/", false));
  VirtFILE::selectFileSystem(saved);
}

// Directories in memory; records what the default Vmkdirs asks and makes.
class MemoryDirs final : public VirtFileSystem {
 public:
  bool Vdirexists(const char* path, bool) override {
    asked.push_back(path);
    return dirs.count(path) > 0;
  }
  bool Vmkdir(const char* path) override {
    made.push_back(path);
    dirs.insert(path);
    return true;
  }
  std::set<std::string> dirs;
  std::vector<std::string> asked, made;
};

TEST(VirtFileSystem, MkdirsCreatesMissingParents) {
  TempDir tmp;
  StdioFileSystem fs;
  EXPECT_TRUE(fs.Vmkdirs((tmp / "a/b/c").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "a/b/c"));
  EXPECT_TRUE(fs.Vmkdirs((tmp / "a/b").c_str())) << "an existing writable directory";
}

TEST(VirtFileSystem, MkdirsFailsOnReadOnlyDirectory) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root may write everywhere";
  TempDir tmp;
  std::filesystem::create_directories(tmp / "ro");
  chmod((tmp / "ro").c_str(), 0555);
  StdioFileSystem fs;
  EXPECT_FALSE(fs.Vmkdirs((tmp / "ro").c_str()));
  EXPECT_FALSE(fs.Vmkdirs((tmp / "ro/sub").c_str()));
}

TEST(VirtFileSystem, MkdirsStopsAtTheEmptyPathAndTheRoot) {
  // A relative name climbs to "" (the current directory) and no further;
  // a current directory that is not writable fails.
  MemoryDirs fs;
  EXPECT_FALSE(fs.Vmkdirs("x/y"));
  EXPECT_EQ(fs.asked, (std::vector<std::string>{"x/y", "x", ""}));
  EXPECT_TRUE(fs.made.empty());
  fs.dirs.insert("");
  EXPECT_TRUE(fs.Vmkdirs("x/y"));
  EXPECT_EQ(fs.made, (std::vector<std::string>{"x", "x/y"}));
  // A missing top-level folder is made directly: the current directory has no say.
  MemoryDirs abs;
  EXPECT_TRUE(abs.Vmkdirs("/top/x"));
  EXPECT_EQ(abs.asked, (std::vector<std::string>{"/top/x", "/top"}));
  EXPECT_EQ(abs.made, (std::vector<std::string>{"/top", "/top/x"}));
}
