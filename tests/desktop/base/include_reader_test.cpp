// tests/desktop/base/include_reader_test.cpp - IncludeReader: include lines, refused includes and the bounds.
#include "desktop/base/include_reader.h"

#include "tests/foundation/memory_files.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Everything the reader gives for the top-level file "main".
std::vector<std::string> readAll(const std::string& baseDir = "") {
  IncludeReader reader;
  // The base directory is set before open(), because the top-level name is resolved against it as
  // well.
  reader.baseDir = baseDir;
  std::vector<std::string> lines;
  if (!reader.open("main")) return {"<cannot open>"};
  while (!reader.atEnd()) lines.push_back(reader.readLine());
  return lines;
}

using Lines = std::vector<std::string>;

TEST(IncludeReader, IncludeLinesAreReplacedByTheFileBetweenComments) {
  struct Case {
    const char* note;
    std::map<std::string, std::string> files;
    Lines expected;
  };
  // An include is refused when its name is already open further up, which covers both a file
  // naming itself and a longer cycle. A refused include leaves one comment line and reading goes
  // on. A line without a complete, non-empty quoted name passes through unchanged.
  const Case cases[] = {
      {"one include", {{"main", "x\n#include \"b\"\ny"}, {"b", "z"}},
       {"x", "//including \"b\"", "z", "//back to \"main\"", "y"}},
      {"indented, with text after the name", {{"main", "  \t#include \"b\" // shared\ny"}, {"b", "z"}},
       {"//including \"b\"", "z", "//back to \"main\"", "y"}},
      // Once every open file is at its end the reading stops: no back-to line after a last include.
      {"twice in a row", {{"main", "#include \"b\"\n#include \"b\""}, {"b", "z"}},
       {"//including \"b\"", "z", "//back to \"main\"", "//including \"b\"", "z"}},
      {"nested", {{"main", "#include \"b\"\nend"}, {"b", "#include \"c\"\nb2"}, {"c", "c1"}},
       {"//including \"b\"", "//including \"c\"", "c1", "//back to \"b\"", "b2", "//back to \"main\"", "end"}},
      {"itself", {{"main", "a\n#include \"main\"\nb"}}, {"a", "//failed to include \"main\"", "b"}},
      {"a cycle", {{"main", "#include \"b\""}, {"b", "#include \"main\"\nb2"}},
       {"//including \"b\"", "//failed to include \"main\"", "b2"}},
      {"missing", {{"main", "#include \"gone\"\nx"}}, {"//failed to include \"gone\"", "x"}},
      {"no quoted name", {{"main", " #include <b>\n#include \"\"\n#include \"b"}, {"b", "z"}},
       {" #include <b>", "#include \"\"", "#include \"b"}},
      {"an empty included file", {{"main", "#include \"e\"\nx"}, {"e", ""}},
       {"//including \"e\"", "//back to \"main\"", "x"}},
  };
  for (const Case& c : cases) {
    // readAll() is not handed a file system, so it depends on this object being the selected one
    // while it lives. A new one per case keeps files from leaking between cases.
    MemoryFileSystem fs;
    fs.files = c.files;
    EXPECT_EQ(readAll(), c.expected) << c.note;
  }
}

TEST(IncludeReader, NamesAreRelativeToTheBaseDirectory) {
  MemoryFileSystem fs;
  // lib/b asks for "c" and gets shaders/c, not shaders/lib/c: names are resolved from the base
  // directory and not from the including file.
  fs.files = {{"shaders/main", "#include \"lib/b\""}, {"shaders/lib/b", "#include \"c\""}, {"shaders/c", "c"}};
  EXPECT_EQ(readAll("shaders"),
            (Lines{"//including \"lib/b\"", "//including \"c\"", "c"}));
  IncludeReader reader;
  EXPECT_FALSE(reader.open("main")) << "no base directory: the name alone";
  // After a failed open the reader counts as finished, and reading from it gives an empty line.
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(reader.readLine(), "");
}

TEST(IncludeReader, AnotherSpellingOfItselfStopsAtTheDepthBound) {
  MemoryFileSystem fs;
  // "./main" differs from "main" as text, so it is let in once. Inside it the same spelling is
  // already open and is refused, and both copies then give their x.
  fs.files = {{"main", "#include \"./main\"\nx"}, {"./main", "#include \"./main\"\nx"}};
  Lines lines = readAll();
  int included = 0, failed = 0, x = 0;
  for (const std::string& l : lines) {
    included += l == "//including \"./main\"";
    failed += l == "//failed to include \"./main\"";
    x += l == "x";
  }
  EXPECT_EQ(included, 1) << "the second copy of the name is on the stack";
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(x, 2);

  // Distinct names that open the same file: the depth bound ends it.
  fs.files.clear();
  // File i is named with i dots and includes the one with i + 1 dots, so no name repeats and the
  // check for open names never applies. The 40 files are enough only while kMaxDepth is at most
  // 40.
  for (int i = 0; i < 40; i++)
    fs.files[i == 0 ? "main" : std::string(i, '.') + "/m"] = "#include \"" + std::string(i + 1, '.') + "/m\"";
  lines = readAll();
  int depth = 0;
  for (const std::string& l : lines) depth += l.rfind("//including", 0) == 0;
  // The top-level file takes one level itself, so one include fewer than the bound succeeds. Those
  // lines fill indexes 0 to kMaxDepth - 2, and the refusal follows directly after them.
  EXPECT_EQ(depth, IncludeReader::kMaxDepth - 1);
  EXPECT_EQ(lines[IncludeReader::kMaxDepth - 1].rfind("//failed to include", 0), 0u);
}

TEST(IncludeReader, RepeatedMutualIncludesAreBoundedByTheLineLimit) {
  // Each file includes the next twice: 2^25 copies of the last one unbounded.
  MemoryFileSystem fs;
  const int k = 25;
  // The names never form a cycle, since each file includes only the next one. The work doubles at
  // each level, so checking for open names cannot contain it.
  for (int i = 0; i < k; i++) {
    std::string next = "f" + std::to_string(i + 1);
    fs.files[i == 0 ? "main" : "f" + std::to_string(i)] = "#include \"" + next + "\"\n#include \"" + next + "\"";
  }
  fs.files["f" + std::to_string(k)] = "leaf";
  IncludeReader reader;
  ASSERT_TRUE(reader.open("main"));
  long lines = 0;
  bool refused = false;
  while (!reader.atEnd()) {
    if (reader.readLine().rfind("//failed to include", 0) == 0) refused = true;
    lines++;
  }
  EXPECT_TRUE(refused);
  // The count here includes the comment lines for included, refused and finished files, so the
  // limit is looser than kMaxLines itself.
  EXPECT_LT(lines, 4 * IncludeReader::kMaxLines);
}

}  // namespace
