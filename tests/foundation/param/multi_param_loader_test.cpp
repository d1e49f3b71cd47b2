// tests/foundation/param/multi_param_loader_test.cpp - MultiParamLoader: headers, breaks, comments and includes.
#include "foundation/log/log.h"
#include "foundation/param/multi_param_loader.h"
#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include <cstddef>
#include <gtest/gtest.h>

namespace {

// Feeds small in-memory files to MultiParamLoader and looks at three things: the fields that reach
// the registered object, the status each go() returns, and the warnings logged. A header such as
// "a:" selects an object by the name of its table, and the lines after it fill the fields. Break
// flags make go() stop midway, and the next go() resumes from there.
struct A {
  int32_t x = 0;
  int32_t y = 0;
};

const ParamEntry aTable[] = {
    {"a", 1, 2, "a", nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, 0, "x", "d", offsetof(A, x), nullptr, nullptr, nullptr},
    {"y", 0, 0, "y", "d", offsetof(A, y), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class MultiParamLoaderTest : public testing::Test {
 protected:
  // The loader refers to the fixture's own object and param, uncounted. files is declared first,
  // so the memory file system is installed before the loader exists and stays until the loader is
  // gone.
  MultiParamLoaderTest() { loader.addObject(ExtObject::uncounted(&object, &param)); }
  MemoryFileSystem files;
  A object;
  Param param{aTable, &object};
  MultiParamLoader loader;
};

TEST_F(MultiParamLoaderTest, LoadsRegisteredObjectsAndSkipsOthers) {
  files.files["f.txt"] = "a:\nx:1\n\nb:\nx:2\n";
  LogCapture log;
  ASSERT_TRUE(loader.openFile("f.txt"));
  EXPECT_EQ(loader.go(), MultiParamLoader::Finished);
  EXPECT_EQ(object.x, 1);
  EXPECT_TRUE(log.has("MultiParamLoader", "go", LOG_WARN, "Skipping object 'b'"));
  // The x:2 line belongs to the skipped object, so it adds no warning of its own.
  EXPECT_EQ(log.entries().size(), 1u) << log.text();
  EXPECT_EQ(loader.getLineNumber(), 5);
}

TEST_F(MultiParamLoaderTest, BreaksWhereAsked) {
  files.files["f.txt"] = "a:\nx:1\n\nb:\nx:2\n";
  loader.addBreakFlags(MultiParamLoader::BeforeObject | MultiParamLoader::AfterObject | MultiParamLoader::BeforeUnknown);
  LogCapture log;
  loader.openFile("f.txt");
  EXPECT_EQ(loader.getStatus(), MultiParamLoader::Ready);
  EXPECT_EQ(loader.go(), MultiParamLoader::BeforeObject);
  // This stop comes between the header and its fields, so x still holds its initial 0.
  EXPECT_EQ(object.x, 0);
  EXPECT_EQ(loader.go(), MultiParamLoader::AfterObject);
  EXPECT_EQ(object.x, 1);
  EXPECT_EQ(loader.go(), MultiParamLoader::BeforeUnknown);
  EXPECT_STREQ(loader.getObjectName().c_str(), "b");
  // Resuming without supplying an object means skipping 'b', with the same warning as when no
  // break is set.
  EXPECT_EQ(loader.go(), MultiParamLoader::Finished);
  EXPECT_TRUE(log.has("MultiParamLoader", "go", LOG_WARN, "Skipping object 'b'"));
  EXPECT_EQ(loader.go(), MultiParamLoader::Finished);
}

TEST_F(MultiParamLoaderTest, CallerMaySupplyTheObjectForAnUnknownHeader) {
  files.files["f.txt"] = "b:\nx:2\ny:3\n";
  loader.addBreakFlags(MultiParamLoader::BeforeUnknown);
  loader.openFile("f.txt");
  ASSERT_EQ(loader.go(), MultiParamLoader::BeforeUnknown);
  A other;
  Param otherParam(aTable, &other);
  // Setting an object during the BeforeUnknown stop makes the next go() load the fields into it
  // instead of skipping them.
  loader.setCurrentObject(ExtObject::uncounted(&other, &otherParam));
  EXPECT_EQ(loader.go(), MultiParamLoader::Finished);
  EXPECT_EQ(other.y, 3);
  EXPECT_EQ(object.y, 0);
}

TEST_F(MultiParamLoaderTest, ReportsCommentsAndUnexpectedLines) {
  files.files["f.txt"] = "# first\n:\nabc\n  # indented\n  a:  \nx:4\n";
  loader.addBreakFlags(MultiParamLoader::OnComment);
  LogCapture log;
  loader.openFile("f.txt");
  EXPECT_EQ(loader.go(), MultiParamLoader::OnComment);
  EXPECT_STREQ(loader.getComment().c_str(), " first");
  EXPECT_EQ(loader.go(), MultiParamLoader::Finished);
  EXPECT_EQ(object.x, 4);
  ASSERT_EQ(log.entries().size(), 2u) << log.text();
  EXPECT_EQ(log.entries()[0].text, "Ignored unexpected line 2 while reading 'f.txt'");
  EXPECT_EQ(log.entries()[1].text, "The following line(s) were also unexpected and were ignored");
}

TEST_F(MultiParamLoaderTest, FailedOpenIsReportedOnce) {
  EXPECT_FALSE(loader.openFile("missing.txt"));
  EXPECT_STREQ(loader.getErrorText().c_str(), "can't open file");
  // The open failure is returned by one go() and then cleared, so a loop that runs until Finished
  // ends.
  EXPECT_EQ(loader.go(), MultiParamLoader::OnError);
  EXPECT_EQ(loader.go(), MultiParamLoader::Finished);
  loader.openFile("missing.txt");
  EXPECT_FALSE(loader.run());
}

TEST_F(MultiParamLoaderTest, IncludesRelativeToTheIncludingFile) {
  files.files["dir/main.expdef"] = "#include \"inc/x.inc\"\na:\ny:2\n";
  files.files["dir/inc/x.inc"] = "a:\nx:1\n";
  ASSERT_TRUE(loader.openFile("dir/main.expdef"));
  EXPECT_TRUE(loader.run());
  EXPECT_EQ(object.x, 1);
  EXPECT_EQ(object.y, 2);
  // Lines of included files count too: 3 in main.expdef plus 2 in x.inc give 5.
  EXPECT_EQ(loader.getLineNumber(), 5);
}

TEST_F(MultiParamLoaderTest, IncludeProblemsAreWarned) {
  files.files["main.expdef"] = "#include \"main.expdef\"\n#include nothing\n#include \"gone.inc\"\na:\nx:1\n";
  LogCapture log;
  loader.openFile("main.expdef");
  EXPECT_TRUE(loader.run());
  // The file includes itself once, and the attempt inside that inner copy is refused. gone.inc
  // isn't counted, because opened grows only on success.
  EXPECT_EQ(files.opened, 2);  // read twice, then refused
  EXPECT_TRUE(log.has("MultiParamLoader", "include", LOG_WARN, "circular reference ignored (\"main.expdef\")"));
  EXPECT_TRUE(log.has("MultiParamLoader", "go", LOG_WARN, "invalid \"#include nothing\" in main.expdef"));
  EXPECT_TRUE(log.has("MultiParamLoader", "include", LOG_WARN, "\"gone.inc\" not found"));
}

TEST_F(MultiParamLoaderTest, IncludeDepthIsBounded) {
  files.files["self.inc"] = "#include \"./self.inc\"\n";
  // Each level adds another "./", giving self.inc, ./self.inc, ././self.inc and so on. The paths
  // all differ, so the circular check doesn't catch them and the depth limit has to.
  for (std::string path = "./self.inc"; path.size() < 200; path = "./" + path) files.files[path] = files.files["self.inc"];
  LogCapture log;
  loader.openFile("self.inc");
  EXPECT_TRUE(loader.run());
  // The outermost file isn't an include, hence the one extra open.
  EXPECT_EQ(files.opened, MultiParamLoader::MAX_INCLUDE_DEPTH + 1);
  EXPECT_TRUE(log.has("MultiParamLoader", "include", LOG_ERROR, "nested includes"));
}

TEST_F(MultiParamLoaderTest, CallerFilesStayTheCallers) {
  // This file lives on the stack, so the loader must not delete it.
  NamedStringFile own("own.txt", "a:\nx:6\n");
  loader.setFile(&own);
  EXPECT_TRUE(loader.run());
  EXPECT_EQ(object.x, 6);
  // The lookup goes by what the reference points to: a newly made ExtObject for the same object
  // and param finds the registered one at index 0.
  EXPECT_EQ(loader.findObject(ExtObject::uncounted(&object, &param)), 0);
  loader.removeObject(ExtObject::uncounted(&object, &param));
  EXPECT_EQ(loader.findObject(ExtObject::uncounted(&object, &param)), -1);
}

}  // namespace
