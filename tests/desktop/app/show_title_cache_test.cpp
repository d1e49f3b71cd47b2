// tests/desktop/app/show_title_cache_test.cpp - ShowTitleCache: titles from show files, the "#" fallback and the one read per show.
#include "desktop/app/show_title_cache.h"

#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The cache lives for the process, so every case uses show names of its own.
using ShowTitles = SimulatorFiles;

TEST_F(ShowTitles, TitleComesFromTheFileOrFallsBackToTheName) {
  struct Case {
    const char* show;
    const char* file;  // null: no file
    const char* title;
  };
  const Case cases[] = {
      {"titled", "show:\nname:Pretty Title\n\n", "Pretty Title"},
      {"untitled", "show:\ninfo:no name here\n\n", "#untitled"},
      {"absent", nullptr, "#absent"},
      {"broken", "show:\nname:~unterminated\n", "#broken"},
  };
  makeSimulator();
  for (const Case& c : cases) {
    if (c.file) write(std::string("scripts/") + c.show + ".show", c.file);
    EXPECT_EQ(std::string(ShowTitleCache::title(SString(c.show)).c_str()), c.title) << c.show;
  }
}

TEST_F(ShowTitles, EachFileIsReadOnce) {
  makeSimulator();
  write("scripts/once.show", "show:\nname:First\n\n");
  EXPECT_EQ(std::string(ShowTitleCache::title(SString("once")).c_str()), "First");
  write("scripts/once.show", "show:\nname:Second\n\n");
  EXPECT_EQ(std::string(ShowTitleCache::title(SString("once")).c_str()), "First");
}

}  // namespace
