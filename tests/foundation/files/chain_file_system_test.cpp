// tests/foundation/files/chain_file_system_test.cpp - tests of handing names down a chain and merging the members' listings.
#include "foundation/files/chain_file_system.h"

// Before virt_file.h: its fflush(VirtFILE*) makes gtest's fflush(NULL) ambiguous.
#include <gtest/gtest.h>

#include "foundation/files/stdio_dir.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "tests/foundation/files/read_back.h"
#include "tests/foundation/temp_dir.h"

#include <dirent.h>
#include <set>

// A member whose own entries are those of one folder.
class FolderMember final : public ChainFileSystem {
 public:
  FolderMember(std::string own, VirtFileSystem* next) : ChainFileSystem(next), own(std::move(own)) {}
  VirtDIR* internalopendir(const char*) override {
    DIR* d = opendir(own.c_str());
    return d ? new StdioDIR(d) : nullptr;
  }
  std::string own;
};

TEST(ChainFileSystem, ListingMergesOwnEntriesWithNext) {
  TempDir tmp;
  tmp.write("own/a", "");
  tmp.write("own/both", "");
  tmp.write("next/both", "");
  tmp.write("next/c", "");
  StdioFileSystem stdio;
  FolderMember member(tmp / "own", &stdio);
  VirtDIR* dir = member.Vopendir((tmp / "next").c_str());
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(namesOf(dir), (std::multiset<std::string>{"a", "both", "c"}));
  // Without next: its own entries only.
  FolderMember alone(tmp / "own", nullptr);
  EXPECT_EQ(namesOf(alone.Vopendir("ignored")), (std::multiset<std::string>{"a", "both"}));
}

TEST(ChainFileSystem, ForwardsToNext) {
  TempDir tmp;
  std::string file = tmp.write("f.txt", "x");
  StdioFileSystem stdio;
  FolderMember member(tmp.path(), &stdio);
  EXPECT_TRUE(member.Vfexists(file.c_str()));
  EXPECT_TRUE(member.Vdirexists(tmp.path().c_str(), true));
  EXPECT_TRUE(member.Vmkdir((tmp / "made").c_str()));
  VirtFILE* f = member.Vfopen(file.c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Vgetc(), 'x');
  fclose(f);
  FolderMember alone(tmp.path(), nullptr);
  EXPECT_EQ(alone.Vfopen(file.c_str(), "r"), nullptr);
  EXPECT_FALSE(alone.Vfexists(file.c_str()));
}
