// tests/foundation/files/dir_listing_test.cpp - tests of turning directory contents into name lists.
#include "foundation/files/dir_listing.h"

// Before virt_file.h: its fflush(VirtFILE*) makes gtest's fflush(NULL) ambiguous.
#include <gtest/gtest.h>

#include "foundation/files/stdio_file_system.h"
#include "foundation/text/string_list.h"
#include "foundation/files/virt_dir.h"
#include "foundation/files/virt_file.h"
#include "tests/foundation/temp_dir.h"

#include <filesystem>

// The operating system's files installed for the test; the previous file system comes back after.
class ListingDir : public ::testing::Test {
 protected:
  void SetUp() override { VirtFILE::selectFileSystem(&stdio); }
  void TearDown() override { VirtFILE::selectFileSystem(saved); }
  TempDir tmp;
  StdioFileSystem stdio;
  VirtFileSystem* saved = VirtFILE::vfs;
};

TEST_F(ListingDir, SuffixAndWildcardLists) {
  for (const char* name : {"b.expdef", "a.expdef", ".hidden.expdef", "x.txt", ".expdef",
                           "test1.expdef", "testing.expdef", "abc.expdef"})
    tmp.write(name, "");
  const char* dir = tmp.path().c_str();
  const struct { const char* include; const char* exclude; const char* listed; } cases[] = {
      {"*", "", "~a~abc~b~test1~testing"},
      {"*", "test*", "~a~abc~b"},
      {"a*", "", "~a~abc"},
      {"", "", ""},  // an empty include list keeps nothing
      {"b,test1", "", "~b~test1"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(listDirectoryNames(dir, ".expdef", nullptr, c.include, c.exclude).c_str(), c.listed)
        << c.include << " / " << c.exclude;
}

TEST_F(ListingDir, TheBasicExample) {
  for (const char* name : {"b.expdef", "a.expdef", ".hidden.expdef", "x.txt", ".expdef"})
    tmp.write(name, "");
  EXPECT_STREQ(listDirectoryNames(tmp.path().c_str(), ".expdef", nullptr, "*", "").c_str(), "~a~b");
}

TEST_F(ListingDir, MarkerFileSelectsSubdirectories) {
  std::filesystem::create_directories(tmp / "demo");
  std::filesystem::create_directories(tmp / "nomarker");
  tmp.write("demo.ini", "");
  tmp.write("plain", "");
  tmp.write("plain.ini", "");
  EXPECT_STREQ(listDirectoryNames(tmp.path().c_str(), "", ".ini", "*", "").c_str(), "~demo");
}

// Disk listings whose entries do not say their type, as some file systems deliver them.
class UntypedEntries : public StdioFileSystem {
 public:
  VirtDIR* Vopendir(const char* path) override {
    VirtDIR* dir = StdioFileSystem::Vopendir(path);
    return dir ? new Untyped(dir) : nullptr;
  }

 private:
  struct Untyped : VirtDIR {
    explicit Untyped(VirtDIR* dir) : dir(dir) {}
    ~Untyped() override { delete dir; }
    dirent* Vreaddir() override {
      dirent* entry = dir->Vreaddir();
      if (entry) entry->d_type = DT_UNKNOWN;
      return entry;
    }
    VirtDIR* dir;
  };
};

TEST_F(ListingDir, MarkerTestAsksTheFileSystemWhenTheEntryTypeIsUnknown) {
  UntypedEntries untyped;
  VirtFILE::selectFileSystem(&untyped);
  std::filesystem::create_directories(tmp / "demo");
  tmp.write("demo.ini", "");
  tmp.write("plain", "");
  tmp.write("plain.ini", "");
  EXPECT_STREQ(listDirectoryNames(tmp.path().c_str(), "", ".ini", "*", "").c_str(), "~demo");
}

TEST_F(ListingDir, MissingDirectoryOrNoFileSystemGivesNothing) {
  EXPECT_STREQ(listDirectoryNames((tmp / "missing").c_str(), ".expdef", nullptr, "*", "").c_str(), "");
  VirtFILE::selectFileSystem(nullptr);
  tmp.write("a.expdef", "");
  EXPECT_STREQ(listDirectoryNames(tmp.path().c_str(), ".expdef", nullptr, "*", "").c_str(), "");
}

TEST_F(ListingDir, WildcardPathsExpandWithoutDuplicates) {
  for (const char* name : {"scripts/user1.script", "scripts/user2.script", "scripts/other.script",
                           "scripts/.user3.script", "scripts/user.txt"})
    tmp.write(name, "");
  std::string pattern = tmp / "scripts/user*.script";
  StringList list;
  expandWildcardPath(list, pattern.c_str());
  expandWildcardPath(list, pattern.c_str());
  ASSERT_EQ(list.size(), 2);
  EXPECT_GE(list.find((tmp / "scripts/user1.script").c_str()), 0);
  EXPECT_GE(list.find((tmp / "scripts/user2.script").c_str()), 0);
  expandWildcardPath(list, (tmp / "scripts/user1.script").c_str());
  expandWildcardPath(list, (tmp / "missing/*.script").c_str());
  EXPECT_EQ(list.size(), 2) << "a pattern without '*' or a missing directory adds nothing";
}

TEST_F(ListingDir, PatternWithoutDirectoryListsTheCurrentOne) {
  std::string start = std::filesystem::current_path();
  std::filesystem::current_path(tmp.path());
  tmp.write("one.script", "");
  StringList list;
  expandWildcardPath(list, "*.script");
  std::filesystem::current_path(start);
  ASSERT_EQ(list.size(), 1);
  EXPECT_STREQ(list.get(0), "./one.script");
}
