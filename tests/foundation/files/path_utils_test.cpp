// tests/foundation/files/path_utils_test.cpp - splitting paths; names that stay inside their directory.
#include "foundation/files/path_utils.h"

#include <gtest/gtest.h>
#include <string_view>

// Runs tables of literal paths through the splitting, joining and checking functions and compares
// the results with the expected text or flags. No test here creates a file. The table checks print
// their input, so a failing row can be told from the others.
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
  // The extension keeps its dot and starts at the last dot of the name: "arch.tar.gz" gives ".gz"
  // and leaves "arch.tar". The dot in "dir.d/file" belongs to the directory, so that path has no
  // extension.
  for (const auto& c : cases) {
    EXPECT_EQ(getDirectory(c.path), c.dir) << c.path;
    EXPECT_EQ(getFileName(c.path), c.name) << c.path;
    EXPECT_EQ(getExtension(c.path), c.ext) << c.path;
    EXPECT_EQ(removeExtension(c.path), c.noExt) << c.path;
  }
}

TEST(PathUtils, JoinPutsOneSeparator) {
  const struct { const char *dir, *name, *joined; } cases[] = {
      {"3dobj", "wood.png", "3dobj/wood.png"},
      {"3dobj/", "wood.png", "3dobj/wood.png"},
      {"", "wood.png", "wood.png"},
      {"3dobj/matrix", "", "3dobj/matrix/"},
      {"/", "x", "/x"},
  };
  // An empty directory adds no separator, while an empty name still gets one.
  for (const auto& c : cases) EXPECT_EQ(joinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

TEST(PathUtils, AbsolutePaths) {
  EXPECT_TRUE(isAbsolutePath("/usr"));
  EXPECT_FALSE(isAbsolutePath("usr/"));
  EXPECT_FALSE(isAbsolutePath(""));
  EXPECT_FALSE(isAbsolutePath(nullptr));
}

TEST(PathUtils, NamesThatStayInsideTheirDirectory) {
  using namespace std::string_view_literals;
  const struct { std::string_view name; bool inside, plain; } cases[] = {
      {"scene.pov", true, true},
      {".", true, true},
      {"", true, true},
      {"a..b", true, true},
      {"frames/run1", true, false},
      {"a\\b", true, false},
      {"frames/", true, false},
      {"/tmp/out", false, false},
      {"\\share", false, false},
      {"C:\\out", false, false},
      {"..", false, false},
      {"../out", false, false},
      {"a/../../out", false, false},
      {"a/..", false, false},
      {"ok\0/../../out"sv, false, false},
  };
  // A plain name stays inside and holds neither slash nor backslash. The sv suffix keeps the
  // characters after the NUL in the last row, so the check still sees its "..".
  for (const auto& c : cases) {
    EXPECT_EQ(staysInside(c.name), c.inside) << c.name;
    EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
  }
}
