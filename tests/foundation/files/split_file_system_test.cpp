// tests/foundation/files/split_file_system_test.cpp - tests of reading from home and resources directories in turn and writing home.
#include "foundation/files/split_file_system.h"

// Before virt_file.h: its fflush(VirtFILE*) makes gtest's fflush(NULL) ambiguous.
#include <gtest/gtest.h>

#include "foundation/log/log.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_dir.h"
#include "foundation/files/virt_file.h"
#include "tests/foundation/files/read_back.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"

#include <filesystem>
#include <set>
#include <sys/stat.h>

// A home and a resources folder over the operating system's files.
class HomeAndResources : public ::testing::Test {
 protected:
  // Writing goes to home alone, while reading tries home and then resources. The order of the
  // readers decides which copy of a name wins.
  void SetUp() override {
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(res);
    split.warnDuplicates = true;
    split.writer = {&stdio, home};
    split.readers = {{&stdio, home}, {&stdio, res}};
  }
  std::string readAll(const char* name, const char* mode = "r") { return readAndClose(split.Vfopen(name, mode)); }
  TempDir tmp;
  std::string home = tmp / "home";
  std::string res = tmp / "res";
  StdioFileSystem stdio;
  SplitFileSystem split;
};

TEST_F(HomeAndResources, NameInBothIsReadFromHomeWithWarning) {
  tmp.write("home/a.txt", "home copy");
  tmp.write("res/a.txt", "resource copy");
  LogCapture log;
  EXPECT_EQ(readAll("a.txt"), "home copy");
  // The folders are named in reading order, so the first one is where the file was read from.
  EXPECT_EQ(log.text(), "[WARN] SplitFileSystem.Vfopen: 'a.txt' exists in multiple locations: '" +
                            home + "' and '" + res + "'");
  // Every such open warns again.
  readAll("a.txt");
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(HomeAndResources, AbsoluteNameNeverWarns) {
  std::string a = tmp.write("home/a.txt", "home copy");
  tmp.write("res/a.txt", "resource copy");
  LogCapture log;
  // An absolute name is not prefixed, so both readers would arrive at the same file. That is one
  // file found twice and not a duplicate.
  EXPECT_EQ(readAll(a.c_str()), "home copy");
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(HomeAndResources, ResourcesServeWhatHomeLacks) {
  tmp.write("res/only.txt", "from resources");
  LogCapture log;
  EXPECT_EQ(readAll("only.txt"), "from resources");
  // A name found nowhere gives a null file without any log message.
  EXPECT_EQ(readAll("missing.txt"), "<none>");
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(HomeAndResources, OpenedFileKeepsTheAskedName) {
  tmp.write("res/sub/b.txt", "x");
  VirtFILE* f = split.Vfopen("sub/b.txt", "r");
  ASSERT_NE(f, nullptr);
  // The path reported is the name the caller asked for, not the one under the resources folder
  // that was really opened.
  EXPECT_STREQ(f->VgetPath(), "sub/b.txt");
  fclose(f);
}

TEST_F(HomeAndResources, ModesDecideWhereToLook) {
  tmp.write("res/r.txt", "resource");
  // "w" writes home only, even when the resources folder has the file.
  VirtFILE* w = split.Vfopen("r.txt", "w");
  ASSERT_NE(w, nullptr);
  fputs("new", w);
  fclose(w);
  EXPECT_TRUE(std::filesystem::exists(home + "/r.txt"));
  // Reads through the absolute path, because the relative name would now find the new copy at home
  // first.
  EXPECT_EQ(readAll((res + "/r.txt").c_str()), "resource");

  // "a" and "r+" try home, then resources: appending creates the file at
  // home, updating opens the copy that exists.
  tmp.write("res/append.txt", "old");
  // Mode "a" creates a missing file, so the attempt at home succeeds and resources is not reached.
  // Home ends up with "more" alone and the resource keeps "old".
  VirtFILE* a = split.Vfopen("append.txt", "a");
  ASSERT_NE(a, nullptr);
  fputs("more", a);
  fclose(a);
  EXPECT_EQ(readAll((home + "/append.txt").c_str()), "more");
  EXPECT_EQ(readAll((res + "/append.txt").c_str()), "old");
  tmp.write("res/update.txt", "abc");
  // Mode "r+" needs an existing file, so home fails and the copy in resources is changed in place:
  // 'X' overwrites the first byte of "abc", giving "Xbc".
  VirtFILE* u = split.Vfopen("update.txt", "r+");
  ASSERT_NE(u, nullptr);
  fputc('X', u);
  fclose(u);
  EXPECT_EQ(readAll((res + "/update.txt").c_str()), "Xbc");
}

TEST_F(HomeAndResources, NoWriterNoWriting) {
  // An empty entry has no file system, so there is nowhere to write. Writing calls then return
  // null or false, and asking for a writable directory fails even for "".
  split.writer = {};
  EXPECT_EQ(split.Vfopen("x.txt", "w"), nullptr);
  EXPECT_FALSE(split.Vmkdir("dir"));
  EXPECT_FALSE(split.Vdirexists("", true));
}

TEST_F(HomeAndResources, DirectoryTests) {
  std::filesystem::create_directories(res + "/resdir");
  std::filesystem::create_directories(home + "/homedir");
  EXPECT_TRUE(split.Vdirexists("resdir", false));
  EXPECT_FALSE(split.Vdirexists("resdir", true)) << "writable asks home only";
  EXPECT_TRUE(split.Vdirexists("homedir", true));
  EXPECT_TRUE(split.Vmkdirs("made/deeper"));
  // Both levels are made under home, the writer's folder, and not under resources.
  EXPECT_TRUE(std::filesystem::is_directory(home + "/made/deeper"));
  tmp.write("res/f.txt", "");
  EXPECT_TRUE(split.Vfexists("f.txt"));
  EXPECT_FALSE(split.Vfexists("g.txt"));
}

TEST_F(HomeAndResources, ListingGivesEachNameOnce) {
  tmp.write("home/both.txt", "");
  tmp.write("res/both.txt", "");
  tmp.write("home/h.txt", "");
  tmp.write("res/r.txt", "");
  VirtDIR* dir = split.Vopendir("");
  ASSERT_NE(dir, nullptr);
  // A multiset keeps repeated names, so listing "both.txt" once for each folder would fail here; a
  // set would hide it. namesOf also closes the directory.
  EXPECT_EQ(namesOf(dir), (std::multiset<std::string>{"both.txt", "h.txt", "r.txt"}));
}

TEST_F(HomeAndResources, NamesMayNotClimbOut) {
  // This file lies beside home and resources, so "../outside.txt" would really reach it. A null
  // result therefore comes from the refusal and not from a missing file.
  tmp.write("outside.txt", "secret");
  tmp.write("home/sub/in.txt", "inside");
  // A ".." is allowed as long as the path does not rise above its start. "sub/../sub/in.txt" goes
  // down, up and down again, while "sub/../../outside.txt" goes down once and up twice, ending one
  // level too high.
  const struct { const char* name; bool allowed; } cases[] = {
      {"sub/in.txt", true},
      {"sub/../sub/in.txt", true},
      {"./sub/./in.txt", true},
      {"../outside.txt", false},
      {"sub/../../outside.txt", false},
      {"..", false},
  };
  for (const auto& c : cases) {
    LogCapture log;
    VirtFILE* f = split.Vfopen(c.name, "r");
    EXPECT_EQ(f != nullptr, c.allowed) << c.name;
    // Also reached with null for the refused names, so this fclose has to accept a null file.
    fclose(f);
    if (!c.allowed) {
      EXPECT_TRUE(log.has("SplitFileSystem", "Vfopen", LOG_ERROR, "leads outside")) << c.name;
      // The other entry points have to refuse the same names, each with its own failure value. A
      // check in Vfopen for reading alone would leave writing, testing, creating and listing open.
      EXPECT_EQ(split.Vfopen(c.name, "w"), nullptr) << c.name;
      EXPECT_FALSE(split.Vfexists(c.name)) << c.name;
      EXPECT_FALSE(split.Vdirexists(c.name, false)) << c.name;
      EXPECT_FALSE(split.Vmkdirs(c.name)) << c.name;
      EXPECT_EQ(split.Vopendir(c.name), nullptr) << c.name;
    }
  }
}

TEST(SplitFileSystemPaths, MakePath) {
  SplitFileSystem::Entry withPrefix{nullptr, "/p"};
  SplitFileSystem::Entry noPrefix{nullptr, ""};
  // A relative name gets the prefix and a slash, and an absolute one stays as it is. An empty
  // prefix adds no slash, since "/a" would name a file at the root, and a null name gives an empty
  // path.
  EXPECT_EQ(SplitFileSystem::makePath(withPrefix, "a/b"), "/p/a/b");
  EXPECT_EQ(SplitFileSystem::makePath(withPrefix, "/abs"), "/abs");
  EXPECT_EQ(SplitFileSystem::makePath(noPrefix, "a"), "a");
  EXPECT_EQ(SplitFileSystem::makePath(withPrefix, nullptr), "");
}
