// tests/foundation/files/stdio_files_test.cpp - disk files and directories through the C library.
#include "foundation/files/stdio_files.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "tests/foundation/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

// Exercises the disk helpers, each test in its own temporary folder: whole files, sizes, removal,
// directories and lines. The last argument of the whole-file calls asks for a warning on failure.
// A successful read replaces the caller's contents, while a failed one leaves the text as it was.
TEST(StdioFiles, WriteReadAndMeasure) {
  TempDir tmp;
  std::string path = tmp / "data.bin";
  // The length is given because the text holds a NUL, where a plain C string would end. The "\r\n"
  // has to survive as well, so the bytes may not be translated.
  std::string content("a\0b\r\nc", 6);
  ASSERT_TRUE(writeCompleteFile(path.c_str(), content, true));
  EXPECT_TRUE(fileExists(path.c_str()));
  EXPECT_EQ(getFileSize(path.c_str()), 6);
  std::vector<char> bytes;
  ASSERT_TRUE(readCompleteFile(path.c_str(), bytes, true));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
  std::string text;
  ASSERT_TRUE(readCompleteFile(path.c_str(), text, true));
  EXPECT_EQ(text, content);

  FILE* file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Moves off the start, so that a size call that left the position at 0 or at the end would be
  // noticed.
  fseek(file, 2, SEEK_SET);
  EXPECT_EQ(getStreamSize(file), 6);
  EXPECT_EQ(ftell(file), 2) << "the position is restored";
  fclose(file);

  EXPECT_TRUE(removeFile(path.c_str()));
  EXPECT_FALSE(fileExists(path.c_str()));
  EXPECT_FALSE(removeFile(path.c_str()));
  EXPECT_EQ(getFileSize(path.c_str()), -1);
}

TEST(StdioFiles, EmptyFilesAreFine) {
  TempDir tmp;
  std::string path = tmp / "empty";
  ASSERT_TRUE(writeCompleteFile(path.c_str(), std::vector<char>(), true));
  // Starts with a byte in it to show that reading an empty file clears the vector.
  std::vector<char> bytes = {'x'};
  EXPECT_TRUE(readCompleteFile(path.c_str(), bytes, true));
  EXPECT_TRUE(bytes.empty());
}

TEST(StdioFiles, FailuresWarnOnlyWhenAsked) {
  TempDir tmp;
  std::string missing = tmp / "no/such/file";
  LoggerToMemory log(LOGGER_ENABLE | MEMORY_KEEP_ALL);
  EXPECT_FALSE(writeCompleteFile(missing.c_str(), "x", 1, false));
  std::string text = "unchanged";
  EXPECT_FALSE(readCompleteFile(missing.c_str(), text, false));
  // Checked before the calls that do warn, so the two messages below can only come from those.
  EXPECT_EQ(log.getStoredCount(), 0);

  EXPECT_FALSE(writeCompleteFile(missing.c_str(), "x", 1, true));
  EXPECT_FALSE(readCompleteFile(missing.c_str(), text, true));
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(log.getMessages(), ("[WARN] .writeCompleteFile: Couldn't write file '" + missing + "'\n" +
                                "[WARN] .readCompleteFile: Couldn't open file '" + missing + "'").c_str());
}

TEST(StdioFiles, Directories) {
  TempDir tmp;
  EXPECT_TRUE(directoryExists(tmp.path().c_str(), true));
  EXPECT_TRUE(directoryExists("", false)) << "empty means the current directory";
  std::string deep = tmp / "a/b/c";
  // Fails because the parents "a" and "a/b" do not exist yet.
  EXPECT_FALSE(makeDirectory(deep.c_str())) << "one level only";
  EXPECT_TRUE(makeDirectories(deep.c_str()));
  EXPECT_TRUE(directoryExists(deep.c_str(), false));
  EXPECT_TRUE(makeDirectories(deep.c_str())) << "already there";
  std::string slashed = tmp / "d/e/";
  EXPECT_TRUE(makeDirectories(slashed.c_str())) << "a trailing slash names the same directory";
  EXPECT_TRUE(directoryExists((tmp / "d/e").c_str(), false));

  std::string file = tmp.write("plain", "x");
  EXPECT_FALSE(directoryExists(file.c_str(), false));
  // A plain file stands where a parent directory is needed, so nothing can be made below it.
  EXPECT_FALSE(makeDirectories((file + "/sub").c_str()));

  std::string readOnly = tmp / "ro";
  ASSERT_TRUE(makeDirectory(readOnly.c_str()));
  chmod(readOnly.c_str(), 0555);
  EXPECT_TRUE(directoryExists(readOnly.c_str(), false));
  // Root may write whatever the mode bits say, so this check holds for other users only.
  if (geteuid() != 0) {
    EXPECT_FALSE(directoryExists(readOnly.c_str(), true));
  }
}

TEST(StdioFiles, ReadLineInPieces) {
  TempDir tmp;
  std::string longLine(250, 'L');
  std::string path = tmp.write("lines.txt", "first\r\n" + longLine + "\n\nlast");
  FILE* file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(readLineStdio(file), "first");
  // The 250 characters take three pieces, which have to be joined without a break.
  EXPECT_EQ(readLineStdio(file), longLine) << "longer than one 100-byte piece";
  EXPECT_EQ(readLineStdio(file), "");
  EXPECT_EQ(readLineStdio(file), "last");
  // An empty result stands for a blank line as well as for the end of the file, so a caller needs
  // feof to tell them apart.
  EXPECT_EQ(readLineStdio(file), "");
  EXPECT_TRUE(feof(file));
  fclose(file);
}
