// tests/foundation/files/stdio_file_test.cpp - StdioFILE over disk files and the standard streams.
#include "foundation/files/stdio_file.h"

#include "tests/foundation/temp_dir.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

// Drives StdioFILE over a disk file, over a stream it must leave open and over the standard
// streams. The first test writes and closes before a second StdioFILE reads the bytes back.
TEST(StdioFILE, WritesReadsAndClosesItsStream) {
  TempDir tmp;
  std::string path = tmp / "f.txt";
  VirtFILE* out = new StdioFILE(fopen(path.c_str(), "wb"), path.c_str());
  EXPECT_STREQ(out->VgetPath(), path.c_str());
  EXPECT_EQ(out->printf("%s %d\n", "one", 1), 6);
  EXPECT_GE(out->Vputs("two\n"), 0);
  EXPECT_EQ(out->Vputc(0xff), 0xff);
  EXPECT_EQ(out->Vwrite("xyz", 1, 3), 3u);
  fclose(out);  // closing flushes the stream
  EXPECT_EQ(readFile(path), "one 1\ntwo\n\xffxyz");

  VirtFILE* in = new StdioFILE(fopen(path.c_str(), "rb"), path.c_str());
  // The writes above add up to 14 bytes: 6 from printf, 4 from Vputs, 1 from Vputc and 3 from
  // Vwrite.
  EXPECT_EQ(in->getSize(), 14);
  EXPECT_EQ(in->Vtell(), 0);
  char buffer[16];
  ASSERT_NE(in->Vgets(buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "one 1\n");
  EXPECT_EQ(in->Vseek(-4, SEEK_END), 0);
  // Four bytes before the end lies 0xff, which must come back as 255 and not as -1, the end
  // marker.
  EXPECT_EQ(in->Vgetc(), 255);
  EXPECT_EQ(in->Vread(buffer, 1, 10), 3u);
  EXPECT_EQ(in->Vgetc(), -1);
  EXPECT_NE(in->Veof(), 0);
  in->Vrewind();
  EXPECT_EQ(in->Vgetc(), 'o');
  fclose(in);
}

TEST(StdioFILEDontClose, LeavesTheStreamOpen) {
  FILE* stream = tmpfile();
  ASSERT_NE(stream, nullptr);
  VirtFILE* f = new StdioFILEDontClose(stream);
  f->Vputs("abc");
  // Ends the wrapper only; the stream remains the test's own to close.
  fclose(f);
  EXPECT_EQ(fputs("d", stream), 1);  // still usable
  rewind(stream);
  char buffer[8] = {};
  EXPECT_EQ(fread(buffer, 1, sizeof buffer, stream), 4u);
  EXPECT_STREQ(buffer, "abcd");
  fclose(stream);
}

TEST(StdioFILE, StandardStreamsInstalledOnceAndReinstalled) {
  initStdioVirtualFiles();
  VirtFILE* in = VirtFILE::getVstdin();
  VirtFILE* out = VirtFILE::getVstdout();
  VirtFILE* err = VirtFILE::getVstderr();
  ASSERT_NE(in, nullptr);
  EXPECT_NE(in, out);
  EXPECT_NE(out, err);
  EXPECT_STREQ(out->VgetPath(), "");
  // Clears one of the three streams. The second call has to put the same object back and leave the
  // other two as they were.
  VirtFILE::setVstdout(nullptr);
  initStdioVirtualFiles();
  EXPECT_EQ(VirtFILE::getVstdin(), in);
  EXPECT_EQ(VirtFILE::getVstdout(), out);
  EXPECT_EQ(VirtFILE::getVstderr(), err);
}
