// tests/viewer/app/file_bridge_link_test.cpp - the viewer takes the file layer from the shared filebridge, every other program holds its own static copy.
#include "tests/foundation/temp_dir.h"
#include "tests/program_runner.h"
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace {

class FileBridgeLink : public ::testing::Test {
 protected:
  std::string tool(std::vector<std::string> argv) {
    ProgramRun r;
    // argv is moved from here, so the failure message below has to read the program's name from
    // r.argv.
    r.argv = std::move(argv);
    r.outputDir = temp.path();
    r.home = temp.path();
    ProgramOutput out = runProgram(r);
    EXPECT_EQ(out.status, 0) << r.argv[0] << ": " << out.err;
    return out.out;
  }
  // The shared libraries a program names as needed.
  std::string needed(const char* program) { return tool({"/usr/bin/readelf", "-d", program}); }
  // Names of the code symbols that a binary defines for good (weak inline copies left out).
  std::set<std::string> strongCode(std::vector<std::string> nm) {
    std::set<std::string> names;
    std::istringstream lines(tool(std::move(nm)));
    std::string address, type, name;
    // Reads nm's output in threes, which works because --defined-only leaves out undefined
    // symbols, whose lines have no address, and because mangled names contain no spaces. "T" is
    // global code and "t" local code; weak symbols have other letters and are skipped.
    while (lines >> address >> type >> name)
      if (type == "T" || type == "t") names.insert(name);
    return names;
  }

  TempDir temp;
};

TEST_F(FileBridgeLink, TheViewerLoadsTheBridgeAndHoldsNoCopyOfItsCode) {
  EXPECT_NE(needed(VANDOR_PATH).find("[libfilebridge.so]"), std::string::npos);
  const std::string resolved = tool({"/usr/bin/ldd", VANDOR_PATH});
  // ldd writes a path after the arrow only when the library was found, so this also fails on "not
  // found".
  EXPECT_NE(resolved.find("libfilebridge.so => /"), std::string::npos) << resolved;

  const std::set<std::string> bridge = strongCode({"/usr/bin/nm", "-D", "--defined-only", FILEBRIDGE_PATH});
  // Guards the loop below, which would pass without checking anything if nm gave no names.
  ASSERT_GT(bridge.size(), 50u) << "the bridge exports the file layer";
  const std::set<std::string> viewer = strongCode({"/usr/bin/nm", "--defined-only", VANDOR_PATH});
  ASSERT_GT(viewer.size(), 1000u);
  for (const std::string& name : bridge) EXPECT_EQ(viewer.count(name), 0u) << "a second copy of " << name;
}

TEST_F(FileBridgeLink, OtherProgramsLinkTheFileLayerStatically) {
  const std::set<std::string> bridge = strongCode({"/usr/bin/nm", "-D", "--defined-only", FILEBRIDGE_PATH});
  for (const char* program : {ZYLOS_PATH, ANIMORA_PATH, VIVARION_PATH}) {
    EXPECT_EQ(needed(program).find("libfilebridge"), std::string::npos) << program;
    const std::set<std::string> own = strongCode({"/usr/bin/nm", "--defined-only", program});
    int shared = 0;
    // count() is 0 or 1 for a set, so this adds up the bridge's functions that the program defines
    // itself. A static link takes in only the object files that are needed, so some shared names
    // are expected and not all of them.
    for (const std::string& name : bridge) shared += int(own.count(name));
    EXPECT_GT(shared, 0) << program << " holds the file layer it uses";
  }
}

}  // namespace
