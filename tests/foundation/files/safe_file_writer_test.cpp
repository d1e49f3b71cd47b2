// tests/foundation/files/safe_file_writer_test.cpp - SafeFileWriter: the target holds the old or the whole new file.
#include "foundation/files/safe_file_writer.h"

// Before virt_file.h: its fflush(VirtFILE*) makes gtest's fflush(NULL) ambiguous.
#include <gtest/gtest.h>

#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file_system.h"
#include "tests/foundation/files/faulty_file_system.h"
#include "tests/foundation/temp_dir.h"
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended (and been reaped).
pid_t endedProcess() {
  // The child leaves through _exit, which skips the exit handlers and the flushing of stdio
  // buffers it inherited from the test process.
  pid_t child = fork();
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child stays a zombie whose id still counts as existing.
  // Afterwards the id names no process until the system hands it out again.
  waitpid(child, nullptr, 0);
  return child;
}

// The operating system's files, with a fault layer above them.
class SafeWriting : public ::testing::Test {
 protected:
  // A FaultyFileSystem stacks itself on whatever is selected when it is built and puts that back
  // when destroyed. It therefore has to be created after this call and be gone before TearDown, as
  // a local of the test body is.
  void SetUp() override { VirtFILE::selectFileSystem(&stdio); }
  void TearDown() override { VirtFILE::selectFileSystem(nullptr); }

  // Writes text through a writer for target; the commit's result.
  SafeFileWriter::Result writeWhole(const std::string& text, const char* keepOldAs = nullptr) {
    // The writer is local, so its destructor has run before the caller sees the result. A later
    // look for leftovers covers the commit and the cleanup together.
    SafeFileWriter writer(target);
    if (!writer.open()) return SafeFileWriter::NOT_OPEN;
    // The count written is ignored on purpose of the check: a short write has to show up in the
    // result of commit.
    writer.getFile()->Vwrite(text.data(), 1, text.size());
    return writer.commit(keepOldAs);
  }
  bool leftovers() const {
    // Looks only at the folder itself, not at subfolders, and takes any name containing ".tmp" as
    // a leftover.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
      if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
    return false;
  }

  // Must be declared before target and old, which are built from it: members are initialized in
  // the order of their declaration.
  TempDir tmp;
  StdioFileSystem stdio;
  std::string target = tmp / "run.expt";
  std::string old = tmp / "run.expt_old";
};

TEST_F(SafeWriting, ACommittedFileReplacesTheTargetAndCanKeepTheOldOne) {
  ASSERT_EQ(writeWhole("first\n"), SafeFileWriter::COMMITTED);
  EXPECT_EQ(readFile(target), "first\n");
  EXPECT_FALSE(std::filesystem::exists(old)) << "there was nothing to keep";
  // Puts an older kept file in the way, so the next commit has to replace two files: "first" moves
  // over "older", and "second" takes the place of "first".
  tmp.write("run.expt_old", "older\n");
  ASSERT_EQ(writeWhole("second\n", old.c_str()), SafeFileWriter::COMMITTED);
  EXPECT_EQ(readFile(target), "second\n");
  EXPECT_EQ(readFile(old), "first\n") << "the older _old file gives way";
  EXPECT_FALSE(leftovers());
}

TEST_F(SafeWriting, TheTemporaryFileNamesTheTargetAndLiesBesideIt) {
  SafeFileWriter writer(target);
  ASSERT_TRUE(writer.open());
  EXPECT_STREQ(writer.getFile()->VgetPath(), target.c_str());
  // A rename works only within one file system, so the temporary file has to share the folder of
  // the target.
  EXPECT_EQ(std::filesystem::path(writer.getTemporaryPath()).parent_path(), std::filesystem::path(target).parent_path());
  EXPECT_TRUE(std::filesystem::exists(writer.getTemporaryPath()));
  EXPECT_FALSE(std::filesystem::exists(target)) << "nothing is in place before the commit";
}

TEST_F(SafeWriting, AFailureAnywhereLeavesTheOldFileWholeAndNoTemporaryFile) {
  // With 5000 bytes to write, a limit of 4999 is the closest possible miss: a single byte is
  // refused.
  const std::string text(5000, 'n');
  struct Case {
    long failAfter;
    bool failClose, failRename, failLink;
    SafeFileWriter::Result expected;
    const char* note;
  };
  const Case cases[] = {
      {0, false, false, false, SafeFileWriter::WRITE_FAILED, "no byte fits"},
      {1, false, false, false, SafeFileWriter::WRITE_FAILED, "one byte fits"},
      {4999, false, false, false, SafeFileWriter::WRITE_FAILED, "all but the last byte"},
      {-1, true, false, false, SafeFileWriter::WRITE_FAILED, "the close fails"},
      {-1, false, true, false, SafeFileWriter::RENAME_FAILED, "the rename fails"},
      {-1, false, false, true, SafeFileWriter::COMMITTED, "no links: the old file is copied"},
  };
  for (const Case& c : cases) {
    tmp.write("run.expt", "old contents\n");
    std::filesystem::remove(old);
    // Built anew for each row and taken off again at the end of the round, so no fault carries
    // over to the next row.
    FaultyFileSystem faults;
    // The faults are set before the writer opens its file, because a LimitedFILE copies failAfter
    // and failClose when it is created and would not notice a later change.
    faults.failAfter = c.failAfter;
    faults.failClose = c.failClose;
    faults.failRename = c.failRename;
    faults.failLink = c.failLink;
    EXPECT_EQ(writeWhole(text, old.c_str()), c.expected) << c.note;
    if (c.expected == SafeFileWriter::COMMITTED) {
      EXPECT_EQ(readFile(target), text) << c.note;
      EXPECT_EQ(readFile(old), "old contents\n") << c.note;
    } else {
      // For a failed commit only the target and the absence of temporary files are checked;
      // nothing is asserted about the _old file.
      EXPECT_EQ(readFile(target), "old contents\n") << c.note;
    }
    EXPECT_FALSE(leftovers()) << c.note;
  }
}

TEST_F(SafeWriting, AnOldFileThatCannotBeKeptIsNotReplaced) {
  tmp.write("run.expt", "old contents\n");
  FaultyFileSystem faults;
  faults.failLink = true;
  std::string unreachable = tmp / "missing/run.expt_old";  // its folder does not exist, so the copy fails too
  // Keeping the old file has to succeed before the target is touched. If the commit went on to the
  // rename here, the only copy of the old contents would be lost.
  EXPECT_EQ(writeWhole("new\n", unreachable.c_str()), SafeFileWriter::KEEP_OLD_FAILED);
  EXPECT_EQ(readFile(target), "old contents\n");
  EXPECT_FALSE(leftovers());
}

TEST_F(SafeWriting, AnUncommittedWriterRemovesItsTemporaryFile) {
  tmp.write("run.expt", "old contents\n");
  {
    // The inner block ends the writer's life before the folder is examined: without a commit, it
    // is the destructor that has to remove the temporary file.
    SafeFileWriter writer(target);
    ASSERT_TRUE(writer.open());
    VirtFILE* handle = writer.makeHandle();
    fprintf(handle, "half");
    fclose(handle);  // a handle leaves the writer's file open
    EXPECT_FALSE(writer.hasFailed());
  }
  EXPECT_EQ(readFile(target), "old contents\n");
  EXPECT_FALSE(leftovers());
}

TEST_F(SafeWriting, AFileThatCannotBeCreatedIsReported) {
  SafeFileWriter writer(tmp / "no/such/folder/x.gen");
  EXPECT_FALSE(writer.open());
  EXPECT_EQ(writer.getFile(), nullptr);
  // Calling commit after a failed open is allowed and reports NOT_OPEN.
  EXPECT_EQ(writer.commit(nullptr), SafeFileWriter::NOT_OPEN);
}

// A writer killed before its commit leaves its temporary file; the next one
// removes such files of ended processes only, and no other names.
TEST_F(SafeWriting, TemporariesOfEndedProcessesGoWithTheNextWriter) {
  // The dead id has to stay unused until the writer below has run, since a new process with that
  // id would make its files look alive.
  const std::string dead = std::to_string(endedProcess()), live = std::to_string(getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  // Only the exact form counts: target name, ".tmp", process id, "-", number, end of name. A
  // suffix, a missing number, a sign before the id or another target name keeps the file. The
  // number may exceed a 32-bit int, as 4000000000 does, but a process id of twenty digits fits no
  // 64-bit integer and its file stays.
  const Case cases[] = {
      {"run.expt.tmp" + dead + "-3", true},
      {"run.expt.tmp" + dead + "-4000000000", true},
      {"run.expt.tmp" + live + "-999", false},  // this process: alive
      {"run.expt.tmp1-1", false},               // init lives
      {"run.expt.tmp" + dead + "-3.bak", false},
      {"run.expt.tmp" + dead, false},
      {"run.expt.tmp-" + dead + "-3", false},
      {"run.expt.tmp" + dead + "-", false},
      {"other.expt.tmp" + dead + "-3", false},
      {"xrun.expt.tmp" + dead + "-3", false},
      {"run.expt.tmp99999999999999999999-1", false},
  };
  for (const Case& c : cases) tmp.write(c.name, "half a save\n");
  ASSERT_EQ(writeWhole("whole\n"), SafeFileWriter::COMMITTED);
  for (const Case& c : cases) EXPECT_EQ(!std::filesystem::exists(tmp / c.name), c.removed) << c.name;
  EXPECT_EQ(readFile(target), "whole\n");

  // A relative target: the listing is of the current directory of the file system.
  tmp.write("run.expt.tmp" + dead + "-3", "half a save\n");
  std::filesystem::path here = std::filesystem::current_path();
  // The current directory belongs to the whole process, so it is put back right after the call and
  // later tests are not affected.
  std::filesystem::current_path(tmp.path());
  SafeFileWriter::removeStaleTemporaries("run.expt");
  std::filesystem::current_path(here);
  EXPECT_FALSE(std::filesystem::exists(tmp / ("run.expt.tmp" + dead + "-3")));
}

}  // namespace
