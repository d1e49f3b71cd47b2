// tests/foundation/files/stdio_dir_test.cpp - StdioDIR listings and the C-style directory functions.
#include "foundation/files/stdio_dir.h"

#include "tests/foundation/temp_dir.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

// Lists a temporary folder through StdioDIR, one level deep, so b.txt inside sub does not appear.
TEST(StdioDIR, ListsEveryEntryThenNull) {
  TempDir tmp;
  tmp.write("a.txt", "a");
  tmp.write("sub/b.txt", "b");
  DIR* dir = opendir(tmp.path().c_str());
  ASSERT_NE(dir, nullptr);
  VirtDIR* listing = new StdioDIR(dir);
  std::set<std::string> names;
  while (dirent* entry = readdir(listing)) names.insert(entry->d_name);
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "a.txt", "sub"}));
  EXPECT_EQ(readdir(listing), nullptr);
  EXPECT_EQ(closedir(listing), 0);
  // The cast selects the VirtDIR overload, as a bare nullptr would fit the C library's closedir
  // too. Closing null counts as success.
  EXPECT_EQ(closedir(static_cast<VirtDIR*>(nullptr)), 0);
}
