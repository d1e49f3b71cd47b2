// tests/foundation/files/path_utils_test.cpp - splitting paths.
#include "foundation/files/path_utils.h"

#include <gtest/gtest.h>

TEST(PathUtils, SplitsPaths) {
  const struct { const char* path; const char* dir; const char* name; const char* ext; const char* noExt; } cases[] = {
      {"a/b/c", "a/b", "c", "", "a/b/c"},
      {"/x", "", "x", "", "/x"},
      {"name", "", "name", "", "name"},
      {"a/b.txt", "a", "b.txt", ".txt", "a/b"},
      {"dir.d/file", "dir.d", "file", "", "dir.d/file"},
      {"arch.tar.gz", "", "arch.tar.gz", ".gz", "arch.tar"},
      {"dir/", "dir", "", "", "dir/"},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getDirectory(c.path), c.dir) << c.path;
    EXPECT_EQ(getFileName(c.path), c.name) << c.path;
    EXPECT_EQ(getExtension(c.path), c.ext) << c.path;
    EXPECT_EQ(removeExtension(c.path), c.noExt) << c.path;
  }
}

TEST(PathUtils, AbsolutePaths) {
  EXPECT_TRUE(isAbsolutePath("/usr"));
  EXPECT_FALSE(isAbsolutePath("usr/"));
  EXPECT_FALSE(isAbsolutePath(""));
  EXPECT_FALSE(isAbsolutePath(nullptr));
}
