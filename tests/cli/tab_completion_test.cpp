// tests/cli/tab_completion_test.cpp - file-name and script-name completion candidates.
#include "cli/tab_completion.h"

#include "foundation/param/param.h"
#include "script/vm_code.h"
#include "tests/foundation/temp_dir.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Completion candidates are collected for a typed word, from directory entries in one half and
// from script objects and their members in the other. Both functions append to a vector, and the
// tests sort it here before comparing, so the order in which candidates are found does not matter.
// The file tests work in a temporary directory; the script tests build a small tree of VMCode
// objects.
std::vector<std::string> sorted(const std::vector<SString>& candidates) {
  std::vector<std::string> out;
  for (const SString& c : candidates) out.push_back(c.c_str());
  std::sort(out.begin(), out.end());
  return out;
}

using Names = std::vector<std::string>;

// Runs in a directory of its own, so the current directory is known.
class FileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the move, since TearDown needs it to leave the temporary directory before temp
    // is destroyed.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    temp.write("alpha.txt", "");
    temp.write("alps/inner", "");
    temp.write(".hidden", "");
    ASSERT_EQ(chdir(temp.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous), 0); }
  Names complete(const std::string& word) {
    std::vector<SString> candidates;
    completeFileName(SString(word.c_str()), candidates);
    return sorted(candidates);
  }

  char previous[4096];
  TempDir temp;
};

TEST_F(FileNames, EntriesOfTheWordsDirectoryBeginningWithTheRest) {
  EXPECT_EQ(complete("al"), (Names{"alpha.txt", "alps"}));
  EXPECT_EQ(complete(""), (Names{"alpha.txt", "alps"})) << "hidden entries are left out";
  // Candidates keep the directory part as typed, so each can replace the whole word, for relative
  // and absolute paths alike.
  EXPECT_EQ(complete("alps/"), (Names{"alps/inner"}));
  EXPECT_EQ(complete(temp.path() + "/alp"), (Names{temp.path() + "/alpha.txt", temp.path() + "/alps"}));
  EXPECT_EQ(complete("missing/x"), Names{});
  // The root's content differs between machines, so only its not being empty is checked.
  EXPECT_FALSE(complete("/").empty()) << "a lone leading slash lists the root";
}

TEST_F(FileNames, LongWordsAndEntries) {
  // Longer than any fixed buffer a shell would keep: a 255-byte entry below
  // directories that make the path over a thousand bytes.
  std::string deep;
  // Eight names of 120 letters, each with a slash, make 968 bytes; the entry brings the path to
  // 1223.
  for (int i = 0; i < 8; i++) deep += std::string(120, 'd' + i) + "/";
  std::string entry(255, 'e');
  temp.write(deep + entry, "");
  EXPECT_EQ(complete(deep + "eee"), (Names{deep + entry}));
  // The word's last part has 256 characters, one more than the entry, so nothing can begin with
  // it.
  EXPECT_EQ(complete(deep + entry + "e"), Names{});
}

constexpr ParamEntry thingTable[] = {
    {"Thing", 1, 3, "Thing", nullptr, 0, nullptr, nullptr, nullptr},
    {"size", 0, 0, "Size", "d", 0, nullptr, nullptr, nullptr},
    {"sizeMax", 0, 0, "Largest size", "d", 0, nullptr, nullptr, nullptr},
    {"colour", 0, 0, "Colour", "d", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(thingTable));

TEST(CodeNames, ObjectsAndMembersOfEveryCodeBelowTheRoot) {
  // The three share one table, but the last two are given names of their own.
  Param thing(thingTable), things(thingTable, nullptr, "Things"), other(thingTable, nullptr, "Other");
  VMCode root, child(&root), grandchild(&child);
  // The codes receive addresses of objects declared before them, which are therefore destroyed
  // after them.
  root.addObject(&thing);
  child.addObject(&things);
  grandchild.addObject(&other);
  grandchild.addObject(&thing);
  struct Case {
    const char* word;
    Names names;
  };
  const Case cases[] = {
      {"Thi", {"Thing", "Thing", "Things"}},  // a repeated object comes again
      {"Oth", {"Other"}},
      {"Thing.si", {"Thing.size", "Thing.size", "Thing.sizeMax", "Thing.sizeMax"}},
      {"Things.", {"Things.colour", "Things.size", "Things.sizeMax"}},
      {"Thing.x", {}},
      {".size", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<SString> candidates;
    completeCodeName(SString(c.word), root, candidates);
    EXPECT_EQ(sorted(candidates), c.names) << c.word;
  }
}

}  // namespace
