// tests/foundation/temp_dir_test.cpp - removing a test's folder leaves what its links point at alone.
#include "tests/foundation/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// Fills a folder with links to the outside, lets it be removed at the end of the inner block, and
// then checks that the linked file kept its mode and content.
TEST(TempDir, RemovingItKeepsTheModeAndContentOfFilesItsLinksPointAt) {
  TempDir outside;
  const std::string target = outside.write("shared/data.txt", "kept");
  // The destructor adds owner rights to what it visits, so following the link would turn r--r-----
  // into rwxr-----.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  const fs::perms before = fs::status(target).permissions();
  {
    TempDir dir;
    fs::create_symlink(target, dir / "file-link");
    fs::create_directory_symlink(outside / "shared", dir / "dir-link");
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  }
  EXPECT_EQ(fs::status(target).permissions(), before);
  EXPECT_EQ(readFile(target), "kept");
  fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
}
