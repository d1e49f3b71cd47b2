// tests/foundation/files/virt_file_test.cpp - VirtFILE defaults and the C-style functions.
#include "foundation/files/virt_file.h"

#include "foundation/files/string_file.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Implements only the required operations, so the defaults of VirtFILE show.
class BareFILE : public VirtFILE {
 public:
  explicit BareFILE(const char* path) : VirtFILE(path) {}
  size_t Vread(void* buffer, size_t size, size_t count) override {
    size_t n = size * count;
    // A request that does not fit whole is refused: with 2 bytes left, asking for 3 returns 0 and
    // leaves pos where it was. There are no short reads, so Vgetc sees 0 at the end.
    if (pos + n > data.size()) return 0;
    data.copy((char*)buffer, n, pos);
    pos += n;
    return count;
  }
  size_t Vwrite(const void* bytes, size_t size, size_t count) override {
    // Stands for a full target, so a test can see how the defaults report a write of nothing.
    if (full) return 0;
    data.append((const char*)bytes, size * count);
    return count;
  }
  int Veof() override { return pos >= data.size(); }
  int Vputs(const char* text) override { return (int)Vwrite(text, 1, strlen(text)); }
  int Vseek(long offset, int origin) override {
    // SEEK_SET falls into the last branch and counts from 0. A negative offset works through
    // unsigned wrap-around: 5 bytes, SEEK_END and -2 give 3. Nothing checks the range.
    pos = (origin == SEEK_END ? data.size() : origin == SEEK_CUR ? pos : 0) + offset;
    return 0;
  }
  long Vtell() override { return (long)pos; }
  int Vflush() override { return 0; }
  char* Vgets(char*, int) override { return nullptr; }

  std::string data;
  size_t pos = 0;
  bool full = false;
};

}  // namespace

TEST(VirtFILEDefaults, PutcAndGetcGoThroughWriteAndRead) {
  BareFILE f("name.txt");
  EXPECT_EQ(f.Vputc('a'), 'a');
  // The result must be 255 and not the signed char value -1, which is the sign of failure.
  EXPECT_EQ(f.Vputc(0x1ff), 0xff);  // the byte written
  EXPECT_EQ(f.data, "a\xff");
  EXPECT_EQ(f.Vgetc(), 'a');
  EXPECT_EQ(f.Vgetc(), 255);
  EXPECT_EQ(f.Vgetc(), -1);
  f.full = true;
  EXPECT_EQ(f.Vputc('b'), -1);
}

TEST(VirtFILEDefaults, PrintfRewindSizeAndPath) {
  BareFILE f("dir/name.txt");
  EXPECT_EQ(f.printf("%s=%d", "x", 100), 5);
  EXPECT_EQ(f.data, "x=100");
  // The position is moved off both ends first, so the next two checks show that getSize() leaves
  // it alone.
  f.Vseek(2, SEEK_SET);
  EXPECT_EQ(f.getSize(), 5);
  EXPECT_EQ(f.Vtell(), 2);
  f.Vrewind();
  EXPECT_EQ(f.Vtell(), 0);
  EXPECT_STREQ(f.VgetPath(), "dir/name.txt");
  EXPECT_STREQ(BareFILE(nullptr).VgetPath(), "");
}

TEST(VirtFILEFunctions, MapToTheOperations) {
  std::string text = "ab\ncd";
  // The VirtFILE pointer selects the overloads instead of the C library functions. The text must
  // outlive the file, because writes land in it.
  VirtFILE* f = new StringFILE(text);
  char buffer[8];
  EXPECT_EQ(fgetc(f), 'a');
  EXPECT_EQ(fseek(f, 0, SEEK_SET), 0);
  ASSERT_NE(fgets(buffer, sizeof buffer, f), nullptr);
  EXPECT_STREQ(buffer, "ab\n");
  EXPECT_EQ(ftell(f), 3);
  EXPECT_EQ(fread(buffer, 1, 2, f), 2u);
  // Position 3 plus 2 bytes is the end of the text, and feof() already reports it. C streams do so
  // after a read has failed.
  EXPECT_NE(feof(f), 0);
  rewind(f);
  EXPECT_EQ(ftell(f), 0);
  // Writing appends even after rewind(): the position is 0, yet 'e' lands behind "cd".
  EXPECT_EQ(fputc('e', f), 'e');
  EXPECT_GE(fputs("f", f), 0);
  EXPECT_EQ(fwrite("g", 1, 1, f), 1u);
  EXPECT_EQ(fprintf(f, "%c", 'h'), 1);
  EXPECT_EQ(fflush(f), 0);
  EXPECT_EQ(text, "ab\ncdefgh");
  EXPECT_EQ(fclose(f), 0);
  EXPECT_EQ(fclose(static_cast<VirtFILE*>(nullptr)), 0);
}

TEST(VirtFileReadLine, LinesWithoutTheirBreaksAcrossPieces) {
  const std::string longLine(250, 'x');
  std::string text = "first\r\n" + longLine + "\n\nlast";
  StringFILE file(text);
  EXPECT_EQ(readLine(&file), "first");
  EXPECT_EQ(readLine(&file), longLine) << "read in pieces of 100 bytes";
  // An empty line and the end of the file give the same result, so a caller cannot tell them apart
  // by it.
  EXPECT_EQ(readLine(&file), "");
  EXPECT_EQ(readLine(&file), "last");
  EXPECT_EQ(readLine(&file), "") << "at the end";
}
