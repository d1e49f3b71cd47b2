// tests/foundation/platform/process_paths_test.cpp - tests of the executable path, symbolic links and the home directory.
#include "foundation/platform/process_paths.h"

#include "tests/foundation/run_in_child.h"
#include "tests/foundation/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks link reading against real symbolic links in a scratch folder, the executable path against
// /proc/self/exe, and the home directory against HOME as set in forked children. An unreadable
// link and a target that is too long both come back as empty text, so a caller cannot tell them
// apart. Each HOME case reports success as exit code 0.
TEST(ProcessPaths, SymbolicLinkTargetsAroundBufferSizes) {
  TempDir tmp;
  // Lengths at the edges of the 100..1600 byte buffers; 1600 and more do not fit.
  const struct { size_t length; bool readable; } cases[] = {
      {1, true}, {99, true}, {100, true}, {199, true}, {200, true},
      {800, true}, {1599, true}, {1600, false}, {3000, false},
  };
  for (const auto& c : cases) {
    // The slash plus length - 1 letters gives exactly the wanted length. The target need not
    // exist, because symlink stores the text without looking it up.
    std::string target = "/" + std::string(c.length - 1, 'x');
    std::string link = tmp / ("link" + std::to_string(c.length));
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(readSymbolicLink(link.c_str()), c.readable ? target : std::string()) << c.length;
  }
}

TEST(ProcessPaths, UnreadableLinkGivesEmptyText) {
  TempDir tmp;
  std::string plainFile = tmp.write("plain", "x");
  EXPECT_EQ(readSymbolicLink(plainFile.c_str()), "");
  EXPECT_EQ(readSymbolicLink((tmp / "missing").c_str()), "");
}

TEST(ProcessPaths, ExecutablePathIsThisTestProgram) {
  std::string exe = getExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.front(), '/');
  struct stat named, running;
  ASSERT_EQ(stat(exe.c_str(), &named), 0) << exe;
  ASSERT_EQ(stat("/proc/self/exe", &running), 0);
  // Inode and device together identify a file, while an inode number alone can repeat on another
  // file system. This comparison holds even if the two paths are spelled differently.
  EXPECT_EQ(named.st_ino, running.st_ino);
  EXPECT_EQ(named.st_dev, running.st_dev);
}

TEST(ProcessPaths, HomeDirectoryFromEnvironment) {
  TempDir tmp;
  // The environment is changed in a child so the other tests keep theirs.
  ChildResult unset = runInChild([] {
    unsetenv("HOME");
    // An unset HOME falls back to the current folder, whereas an empty one is passed through
    // unchanged, so the two cases need separate children.
    return getHomeDirectory() == "." ? 0 : 1;
  }, tmp.path());
  EXPECT_EQ(unset.exitCode, 0) << "HOME unset gives \".\"";
  ChildResult empty = runInChild([] {
    setenv("HOME", "", 1);
    return getHomeDirectory().empty() ? 0 : 1;
  }, tmp.path());
  EXPECT_EQ(empty.exitCode, 0) << "empty HOME gives the empty text";
  ChildResult set = runInChild([] {
    setenv("HOME", "/some/where", 1);
    return getHomeDirectory() == "/some/where" ? 0 : 1;
  }, tmp.path());
  EXPECT_EQ(set.exitCode, 0);
}
