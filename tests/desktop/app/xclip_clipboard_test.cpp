// tests/desktop/app/xclip_clipboard_test.cpp - the clipboard through a fake "xclip" first on PATH.
#include "desktop/app/xclip_clipboard.h"

#include "foundation/platform/shell_commands.h"
#include "tests/foundation/run_in_child.h"
#include "tests/foundation/temp_dir.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// The fake keeps its arguments and its standard input in files beside it.
class XclipClipboard : public testing::Test {
 protected:
  void addXclip(const std::string& script) {
    const std::string path = tmp.write("bin/xclip", "#!/bin/sh\n" + script);
    // The shell and exec-style lookups pass over files without the execute bit, so without this
    // mode the fake would be ignored and an installed xclip further along PATH could run instead.
    chmod(path.c_str(), 0755);
  }
  void addRecordingXclip() {
    // Arguments are appended, so every call leaves its own line in "args" and a second unexpected
    // call would show up. With -i the fake stores its input in "clip"; with anything else it
    // prints that file back.
    addXclip("echo \"$@\" >> '" + tmp.path() + "/args'\n"
             "if [ \"$1\" = -i ]; then cat > '" + tmp.path() + "/clip'; else cat '" + tmp.path() + "/clip'; fi\n");
  }
  // The body runs in a child whose PATH starts with the fake's folder.
  ChildResult run(const std::function<int()>& body, const std::string& pathTail) {
    // pathTail brings its own leading colon. An empty tail leaves the bin folder as the whole
    // PATH.
    const std::string path = tmp.path() + "/bin" + pathTail;
    return runInChild([&] {
      // Set inside the child, so the PATH of the test process stays as it was.
      setenv("PATH", path.c_str(), 1);
      return body();
    }, tmp.path());
  }
  ChildResult run(const std::function<int()>& body) { return run(body, ":" + std::string(getenv("PATH"))); }
  std::string read(const std::string& name) const {
    std::ifstream in(tmp.path() + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TempDir tmp;
};

TEST_F(XclipClipboard, TextGoesToXclipsInputUntouchedByTheShell) {
  addRecordingXclip();
  // A quote of each kind, both forms of command substitution, a semicolon, a newline and a
  // two-byte UTF-8 character. If a shell expanded any of it, a file named "pwned" would appear or
  // "clip" would differ from the text.
  const std::string text = "it's $(touch pwned) `touch pwned` \"; touch pwned\n\xC3\xA9";
  const ChildResult r = run([&] {
    guiSetClipboard(text);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(read("clip"), text);
  EXPECT_EQ(read("args"), "-i\n");
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(XclipClipboard, GettingReturnsXclipsOutputByteForByte) {
  addRecordingXclip();
  // The count of 15 is 4 + 2 + 4 + 1 + 4 and must be given, because a plain C string would end at
  // the zero byte.
  tmp.write("clip", std::string("line\n\nmore\0zero", 15));
  const ChildResult r = run([] { return guiGetClipboard() == std::string("line\n\nmore\0zero", 15) ? 0 : 1; });
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(read("args"), "-o\n");
}

TEST_F(XclipClipboard, AnXclipThatStopsReadingDoesNotEndTheProgram) {
  addXclip("exit 0\n");
  const ChildResult r = run([] {
    // 4 MiB is far more than a pipe buffers, so data is still unwritten when the fake exits.
    // Writing to a pipe without a reader raises SIGPIPE, which by default kills the process; exit
    // code 7 proves the body ran to its end.
    guiSetClipboard(std::string(4 << 20, 'x'));
    guiSetClipboard("again");
    return 7;
  });
  EXPECT_EQ(r.exitCode, 7);
}

TEST_F(XclipClipboard, WithoutXclipTheClipboardIsEmptyAfterANote) {
  // Only 'which' on PATH, so an installed xclip is not found either.
  std::string which = getCommandOutput("command -v which");
  while (!which.empty() && which.back() == '\n') which.pop_back();
  ASSERT_FALSE(which.empty());
  // addXclip is not called here, so the folder for the link has to be made first.
  std::filesystem::create_directories(tmp.path() + "/bin");
  ASSERT_EQ(symlink(which.c_str(), (tmp.path() + "/bin/which").c_str()), 0);
  const ChildResult r = run([] {
    guiSetClipboard("lost");
    return guiGetClipboard().empty() ? 0 : 1;
  }, "");
  EXPECT_EQ(r.exitCode, 0);
  // The child both sets and gets, yet the exact comparison allows the note only once.
  EXPECT_EQ(r.stderrText, "Note: xclip must be installed for clipboard integration.\n");
}

}  // namespace
